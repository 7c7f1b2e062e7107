#pragma once

#include "rtl/file_layer.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Whole records in the open file; a trailing piece shorter than a record does not count.
std::uint64_t WholeRecords(FileLayer& files, OpenFile& file, std::uint64_t recordSize);

// Refuses a source of more records than the 16-bit card numbers can count:
// "Die Datei „X“ hat 65535 Karten; mehr als 65534 kann " and what the
// program cannot do with them, by default count them and write anything.
void RefuseTooManyRecords(std::uint64_t records, const std::string& name,
                          std::string_view cannot = "das Programm nicht zählen. Es wurde nichts geschrieben");

// Refuses a source that holds no whole record.
void RefuseWithoutRecords(std::uint64_t records, const std::string& name);

// Refuses a source whose output would be the source itself: the output's
// name leads to the very file opened as the source (by a link, another hard
// link, or letter case on a file system that ignores it), and the new output
// would take that name from it.
void RefuseOutputOverSource(FileLayer& files, OpenFile& source, const std::string& output);
// The same by the source's name, before it is opened; a source that is not
// there is nobody's output.
void RefuseOutputOverSource(FileLayer& files, const std::string& source, const std::string& output);

enum class EmptySource { Refused, Accepted };

// The checks that every tool makes on its source, opened for the run, before
// anything is written: the source's whole records are counted and refused
// when the card numbers cannot count them, when there is none (unless
// accepted), and when one of the outputs named would be the source itself.
// Returns the count.
std::uint16_t CheckedRecordCount(FileLayer& files, OpenFile& source, std::uint64_t recordSize,
                                 EmptySource empty, std::initializer_list<std::string> outputs);
