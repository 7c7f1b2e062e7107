#pragma once

#include "rtl/file_layer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The size of the blocks that files are read and written in, record by
// record: 64 KiB, so that the same few pages of memory serve block after
// block. A larger block saves a few system calls but touches a page of new
// memory for every 4 KiB of it, and on a small file each new page costs more
// than all the calls saved (1 MiB blocks took nearly half the CPU of turning
// 1,000 cards).
inline constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

// Reads records of one size from an open file, a block of about kBlockBytes
// at a time: a record comes from the block when an earlier read brought it
// in, so that a file read front to back costs one read per block.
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
