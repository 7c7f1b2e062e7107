#include "card/card_source.h"

#include <cstring>

CardSource::CardSource(FileLayer& files, const std::string& name)
    : file_(files, files.OpenSource(name)), reader_(files, kCardSize)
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
