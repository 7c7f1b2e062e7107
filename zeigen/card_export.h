#pragma once

#include "rtl/file_layer.h"
#include "text/anki_note.h"
#include "text/card_checks.h"
#include "text/card_file.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ExportFormat { Csv, Anki, AnkiPackage };

// What `kartei export` writes for the card file read from cardFileName: the
// Anki deck is named after the file's stem, read as Windows-1252 where it is
// not UTF-8; a package is made at nowMs (milliseconds since 1970).
std::string ExportBytes(const CardFile& file, const std::string& cardFileName, ExportFormat format,
                        std::int64_t nowMs, AnkiDirections directions = AnkiDirections::One);

// The name an export of the card file of this stem is offered under: stem
// with the format's extension, and for a package one that Anki does not take
// for a whole collection.
std::string ExportName(const std::string& stem, ExportFormat format);

// Whether the name carries the extension of a card file (.vk, .vl, .vkx,
// .vkc, .vs1, .vs2), in any letter case.
bool IsCardFileName(const std::string& name);

// Writes the export of the card file shown, read from cardFileName, to
// target, replacing a file there, with the card file's permission bits as
// far as the umask allows. The viewer never writes a card file: a
// target named like one, or leading to the shown file itself, is refused
// (CardFileRefused) before anything is written, and so is a package that
// Anki would take for a whole collection. Returns the cards that an export
// for Anki leaves out, because Anki would not take them.
std::vector<Finding> ExportCardFile(FileLayer& files, const CardFile& file, const std::string& cardFileName,
                                    const std::string& target, ExportFormat format,
                                    AnkiDirections directions = AnkiDirections::One);
