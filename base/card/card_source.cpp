#include "card/card_source.h"

#include "rtl/in_out_error.h"

#include <cstring>

CardSource::CardSource(FileLayer& files, const std::string& name)
    : files_(files), file_(files, files.OpenSource(name)), reader_(files, kCardSize)
{
}

bool CardSource::Read(std::uint16_t n, TKarte& karte)
{
    const auto record = reader_.Record(*file_, n);
    Anzahl = static_cast<std::uint16_t>(reader_.Records());
    if (record.empty())
        return false;
    std::memcpy(&karte, record.data(), sizeof karte);
    return true;
}

void CardSource::ReadAll(std::uint16_t n, std::span<TKarte> cards)
{
    const auto bytes = std::as_writable_bytes(cards);
    if (!bytes.empty() && files_.ReadAt(*file_, n * kCardSize, bytes) != bytes.size())
        throw EInOutError(EInOutError::kReadPastEnd, Name());
}
