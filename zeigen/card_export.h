#pragma once

#include "rtl/file_layer.h"
#include "text/anki_note.h"
#include "text/card_checks.h"
#include "text/card_file.h"

#include <cstdint>
#include <string>
#include <vector>

// Csv is the plain CSV after RFC 4180, Spreadsheet the CSV that spreadsheet
// programs open as they are (kartei export --tabelle).
enum class ExportFormat { Csv, Anki, AnkiPackage, Spreadsheet };

// What `kartei export` writes for the card file read from cardFileName: the
// Anki deck is named after the file's stem, read as Windows-1252 where it is
// not UTF-8; a package is made at nowMs (milliseconds since 1970).
std::string ExportBytes(const CardFile& file, const std::string& cardFileName, ExportFormat format,
                        std::int64_t nowMs, AnkiDirections directions = AnkiDirections::One);

// The name an export of the card file of this stem is offered under: stem
// with the format's extension, and for a package one that Anki does not take
// for a whole collection.
std::string ExportName(const std::string& stem, ExportFormat format);

// Whether the format is one of Anki's.
inline bool IsAnki(ExportFormat format)
{
    return format == ExportFormat::Anki || format == ExportFormat::AnkiPackage;
}

// Whether the name carries the extension of a card file (.vk, .vl, .vkx,
// .vkc, .vs1, .vs2), in any letter case.
bool IsCardFileName(const std::string& name);

// Refuses (CardFileRefused) a target named like a card file or leading to
// the card file shown, cardFileName, itself: the viewer never writes a card
// file.
void RefuseCardFileTarget(FileLayer& files, const std::string& cardFileName, const std::string& target);

// Writes the export of the card file shown, read from cardFileName, to
// target, replacing a file there, with the card file's permission bits as
// far as the umask allows. A target that RefuseCardFileTarget refuses is
// refused before anything is written, and so is a package that Anki would
// take for a whole collection. Returns the cards that an export for Anki
// leaves out, because Anki would not take them.
std::vector<Finding> ExportCardFile(FileLayer& files, const CardFile& file, const std::string& cardFileName,
                                    const std::string& target, ExportFormat format,
                                    AnkiDirections directions = AnkiDirections::One);
