// The upgrader on an old file made of the input bytes, and the table of DOS
// characters on every line of it.

#include "alte_karte.h"
#include "card/karte.h"
#include "card_records.h"
#include "check.h"
#include "fuzz_folder.h"
#include "old_file_upgrader.h"
#include "testing/file_traces.h"
#include "testing/temp_dir.h"
#include "tool_run.h"
#include "umkodieren.h"
#include "watched_files.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The table works byte by byte: a line converts as its bytes one by one do,
// a plain ASCII byte stays itself, and a DOS character becomes at most five
// printable characters.
void CheckConversion(std::string_view text)
{
    std::string byByte;
    for (const char character : text) {
        const std::string converted = Umkodieren(std::string_view(&character, 1));
        if (static_cast<unsigned char>(character) < 0x80) {
            Require(converted == std::string(1, character), "an ASCII byte stays itself");
        } else {
            Require(converted.size() <= 5, "a DOS character becomes at most five characters");
            for (const char c : converted)
                Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                        "a DOS character becomes printable characters");
        }
        byByte += converted;
    }
    Require(Umkodieren(text) == byByte, "a line converts as its bytes one by one");
}

// The card of an old record: blank but for its number and the twelve lines,
// each converted and cut to 60 characters.
Record UpgradedCard(const std::string& old, std::uint16_t nummer)
{
    TAlteKarte alt;
    std::memcpy(&alt, old.data(), sizeof alt);
    TKarte card{};
    card.SetNummer(nummer);
    for (std::size_t i = 0; i < 6; ++i) {
        const std::array<std::pair<const OldLine*, CardLine*>, 2> lines{
            {{&alt.Vorn[i], &card.Vorn.Zeile[i]}, {&alt.Hinten[i], &card.Hinten.Zeile[i]}}};
        for (const auto& [from, to] : lines) {
            CheckConversion(from->Text());
            const std::string text = Umkodieren(from->Text()).substr(0, 60);
            to->length = static_cast<std::uint8_t>(text.size());
            std::memcpy(to->chars.data(), text.data(), text.size());
        }
    }
    return {reinterpret_cast<const char*>(&card), sizeof card};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterEmptyFolder();
    const std::string source(reinterpret_cast<const char*>(data), size);
    WriteBytes("alt.v0", source);
    const std::vector<Record> olds = SplitRecords(source, kOldRecordSize);
    ExpectedCardFile expected;
    for (std::uint32_t k = 0; k < olds.size(); ++k)
        expected.Put(k, UpgradedCard(olds[k], static_cast<std::uint16_t>(k)));

    const std::size_t openBefore = OpenDescriptors();
    WatchedFiles files;
    OldFileUpgrader upgrader(files);
    ToolOutcome upgraded;
    const Ending ending = RunTool([&] { upgraded = upgrader.Upgrade("alt.v0", OutputFolder()); });

    Require(FileBytes("alt.v0") == source, "the source is unchanged");
    Require(OpenDescriptors() == openBefore, "no file is left open");
    // A trailing piece shorter than a record is left out and noted.
    const bool whole = size % kOldRecordSize == 0;
    Require(ending == Ending::Done, "every old file converts");
    Require(upgraded.written.size() == 1u && upgraded.written[0].records == olds.size(),
            "the outcome names the card file with every whole record");
    Require(upgraded.notes.size() == (whole ? 0u : 1u), "only a trailing piece is noted");
    Require(FolderNames() == std::set<std::string>{"alt.v0", "ALT.vk"}, "the card file is the only new file");
    Require(expected.IsFile("ALT.vk"), "every card is an old record converted, at its place");
    return 0;
}
