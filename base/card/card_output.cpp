#include "card/card_output.h"

#include "card/card_file_refused.h"
#include "rtl/quoted.h"
#include "rtl/record_reader.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

constexpr std::size_t kBlockCards = kBlockBytes / kCardSize;

} // namespace

CardOutput::CardOutput(FileLayer& files, const std::string& name, ExistingOutput existing,
                       unsigned permissions)
    : files_(files), file_(files, files.CreateOutput(name, existing, permissions))
{
}

void CardOutput::RefuseBeyond(std::uint64_t n) const
{
    if (n >= kMaxRecords)
        throw CardFileRefused("Die Karte Nummer " + std::to_string(n) + " passt nicht in die Datei "
                              + Quoted(Name())
                              + ": eine Kartei hat neben der Kopfkarte höchstens 65534 Karten, die letzte "
                                "mit der Nummer 65534");
}

void CardOutput::Put(std::uint32_t n, const TKarte& karte)
{
    RefuseBeyond(n);
    if (blockCount_ > 0 && (n != blockFirst_ + blockCount_ || blockCount_ == kBlockCards))
        Flush();
    if (blockCount_ == 0) {
        blockFirst_ = n;
        block_.clear();
    }
    complete_ = false;
    const auto bytes = std::as_bytes(std::span(&karte, 1));
    block_.insert(block_.end(), bytes.begin(), bytes.end());
    ++blockCount_;
}

void CardOutput::PutAll(std::uint32_t n, std::span<const TKarte> cards)
{
    if (cards.empty())
        return;
    if (std::uint64_t{n} + cards.size() > kMaxRecords)
        RefuseBeyond(std::max<std::uint64_t>(n, kMaxRecords));
    Flush();
    complete_ = false;
    files_.WriteAt(*file_, n * kCardSize, std::as_bytes(cards));
    written_ = std::max(written_, n + static_cast<std::uint32_t>(cards.size()));
}

std::uint32_t CardOutput::Records() const
{
    return blockCount_ > 0 ? std::max(written_, blockFirst_ + blockCount_) : written_;
}

void CardOutput::Flush()
{
    if (blockCount_ == 0)
        return;
    const std::uint32_t first = blockFirst_;
    const std::uint32_t count = std::exchange(blockCount_, 0);
    files_.WriteAt(*file_, first * kCardSize, std::span(block_).first(count * kCardSize));
    written_ = std::max(written_, first + count);
}

void CardOutput::CopyFrom(OpenFile& file, std::uint32_t records)
{
    Flush();
    files_.Copy(file, *file_, std::uint64_t{records} * kCardSize);
    written_ = std::max(written_, records);
    complete_ = false;
}

void CardOutput::Complete()
{
    if (complete_)
        return;
    Flush();
    files_.Sync(*file_);
    complete_ = true;
}

void CardOutput::Publish()
{
    Complete();
    files_.Publish(*file_);
}

void CardOutput::Close()
{
    Flush();
    file_.Close();
}
