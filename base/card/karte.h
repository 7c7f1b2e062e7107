#pragma once

// The tool base, from the bottom up (the README's layer diagram, which a
// test holds to the link lines, says what links what):
// - rtl/: the file layer through which every file operation goes, the I/O
//   failure with its German texts, block reading, number conversion and the
//   silent abort. No Qt.
// - charset/: UTF-8, Windows-1252, code page 437, file names as readable
//   text, text made safe for a terminal, the search's folding. No Qt.
// - card/: this record layout, the per-card routines (LiesKarte,
//   SchreibKarte, HaengeKarteAn in CardMover) on the files that a run keeps
//   open (CardSource, CardOutput), ZielName, the folder a run's outputs go
//   to (OutputFolder), what a run wrote or why it refused (ToolOutcome), the
//   number of each card a run moves as it goes (CardProgress), the checks
//   that refuse a source before anything is written, and the names that
//   tell the suite's files apart (file_kinds.h). No Qt.
// - text/: the card files as text (read whole or by blocks, checked,
//   searched, exported as CSV or for Anki), on card/ and charset/; beside
//   it the CSV import and the Anki package's writer, a library of its own
//   that the programs load to write a package. No Qt.
// - window/: the window layer on Qt (application, form, controls, file
//   dialog, timer, failure display, names by charset/). It knows nothing of
//   cards.
// - frame/: CardToolWindow, the window frame of the card-moving tools, with
//   the countdown close, the status line, and the counter line that shows
//   the cards the tools' logic reports (CardProgress). Each tool's logic
//   owns its card buffer (CardMover) and answers through its ToolOutcome.
// kt_teilen, kt_wenden and kt_ketten use rtl, card, window and frame;
// kt_wandeln writes its converted records through CardOutput, on the window
// layer without the frame or the per-card routines; kt_zeigen and kartei
// read card files through text/, and kartei runs the four tools' logic.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// One line of a card: a length byte and up to 60 characters (Windows-1252).
// The bytes behind the last character carry no meaning.
struct CardLine {
    std::uint8_t length;
    std::array<char, 60> chars;

    std::string Text() const;
    // Stores the first 60 bytes of text; the bytes behind them stay as they are.
    void SetText(std::string_view text);
};

// One side of a card, 367 bytes on disk.
struct TSeite {
    std::array<CardLine, 6> Zeile; // Zeile[0] is the first line
    std::uint8_t Marke;
};

// One record of a card file, 738 bytes on disk. Every field is made of bytes,
// so the type is its own on-disk image; the number is kept as its two bytes
// in little-endian order, whatever the host.
struct TKarte {
    TSeite Vorn;
    TSeite Hinten;
    std::array<std::uint8_t, 2> nummerBytes;
    std::uint8_t Gedreht;
    std::uint8_t fill; // alignment byte, copied with the record, read by nobody

    std::uint16_t Nummer() const
    {
        return static_cast<std::uint16_t>(nummerBytes[0] | (nummerBytes[1] << 8));
    }
    void SetNummer(std::uint16_t nummer)
    {
        nummerBytes[0] = static_cast<std::uint8_t>(nummer & 0xFF);
        nummerBytes[1] = static_cast<std::uint8_t>(nummer >> 8);
    }
};

static_assert(sizeof(CardLine) == 61);
static_assert(sizeof(TSeite) == 367);
static_assert(sizeof(TKarte) == 738);
static_assert(std::is_trivially_copyable_v<TKarte> && std::is_standard_layout_v<TKarte>);

// Size of one record of a card file.
inline constexpr std::uint64_t kCardSize = sizeof(TKarte);

// Card numbers and counts are 16-bit: a card file holds at most this many records.
inline constexpr std::uint64_t kMaxRecords = 65535;
