#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class FileLayer;

// A file that a tool will not work on; the text says why, naming the file.
class CardFileRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whole records in the file; a trailing piece shorter than a record does not count.
std::uint64_t RecordCount(FileLayer& files, const std::string& name, std::uint64_t recordSize);

// Refuses a source of more records than the 16-bit card numbers can count.
void RefuseTooManyRecords(std::uint64_t records, const std::string& name);

// Refuses a source that holds no whole record.
void RefuseWithoutRecords(std::uint64_t records, const std::string& name);

// True when both names lead to one and the same file (device and inode, links
// followed), so that names differing in letter case on a case-insensitive
// file system or reached through a link are caught too. False when either
// does not exist.
bool IsSameFile(const std::string& a, const std::string& b);

// Refuses a source whose output would be the source itself: creating the
// output would cut the source before its cards are read.
void RefuseOutputOverSource(const std::string& source, const std::string& output);
