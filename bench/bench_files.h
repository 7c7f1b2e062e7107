#pragma once

#include <cstdint>
#include <string>

// A card file of records records: the header card numbered 0, then cards
// numbered 1 on, each with a word on the front and its translation behind.
void WriteCardFile(const std::string& path, std::uint32_t records);

// An old vocabulary file of records records, its text in code page 437
// with umlauts and ß.
void WriteOldFile(const std::string& path, std::uint32_t records);

// A CSV table of rows rows of cards below its header row, each "a,b".
void WriteCsvRows(const std::string& path, std::uint64_t rows);

// A card file of 65,535 records grown to size bytes by a hole, so that it
// takes no room on a file system with sparse files.
void WriteHugeCardFile(const std::string& path, std::uint64_t size);

// The files that the runs of one size work on, in the working folder.
struct BenchFiles {
    explicit BenchFiles(std::uint32_t records);

    std::uint32_t records;
    std::string cards;     // the card file to turn, divide, show, check and export
    std::string firstHalf; // the two card files to join: records in all, once joined
    std::string secondHalf;
    std::string old;  // the old file to upgrade
    std::string csv;  // the cards exported, to import
    std::string json; // the cards as zeigen --json writes them
};
