#include "rtl/record_reader.h"

#include <algorithm>

RecordReader::RecordReader(FileLayer& files, std::size_t recordSize)
    : files_(files),
      recordSize_(recordSize),
      blockRecords_(std::max<std::size_t>(1, kBlockBytes / recordSize))
{
}

std::span<const std::byte> RecordReader::Record(OpenFile& file, std::uint64_t n)
{
    if (n - first_ < count_) // n >= first_ and in the block
        return std::span(block_).subspan((n - first_) * recordSize_, recordSize_);
    count_ = 0;
    records_ = files_.Size(file) / recordSize_;
    if (n >= records_)
        return {};
    const std::size_t wanted = std::min<std::uint64_t>(blockRecords_, records_ - n) * recordSize_;
    block_.resize(std::max(block_.size(), wanted));
    const std::size_t got = files_.ReadAt(file, n * recordSize_, std::span(block_).first(wanted));
    first_ = n;
    count_ = got / recordSize_;
    if (got < wanted) // another program has cut the file since its size was taken
        records_ = n + count_;
    if (count_ == 0)
        return {};
    return std::span(block_).first(recordSize_);
}
