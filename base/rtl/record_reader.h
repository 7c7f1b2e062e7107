#pragma once

#include "rtl/file_layer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Reads records of one size from an open file, a block of about 1 MiB at a
// time: a record comes from the block when an earlier read brought it in,
// so that a file read front to back costs one read per block.
class RecordReader {
public:
    RecordReader(FileLayer& files, std::size_t recordSize);

    // The bytes of record n, read with the records that follow it; empty
    // when the file holds no whole record n.
    std::span<const std::byte> Record(OpenFile& file, std::uint64_t n);

    // The whole records that the file held when a block was last read.
    std::uint64_t Records() const { return records_; }

private:
    FileLayer& files_;
    std::size_t recordSize_;
    std::size_t blockRecords_;
    std::vector<std::byte> block_; // as large as the largest block read so far
    std::uint64_t first_ = 0;      // record number of the block's first record
    std::uint64_t count_ = 0;      // records in the block
    std::uint64_t records_ = 0;
};
