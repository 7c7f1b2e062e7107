/*
 * Numbers records by their places and remembers those numbered otherwise, so that a range can get
 * its old numbers back; the end of a range is excluded.
 */
#include "edit/number_keeper.h"

void NumberKeeper::Keep(const std::vector<TKarte>& records, std::size_t from, std::size_t to)
{
    odd_.clear();
    for (std::size_t p = from; p < to; ++p)
        if (records[p].Nummer() != static_cast<std::uint16_t>(p))
            odd_.emplace_back(p, records[p].nummerBytes);
}

void NumberKeeper::Restore(std::vector<TKarte>& records, std::size_t from, std::size_t to) const
{
    // By place first, then the exceptions, which would otherwise be overwritten.
    NumberByPlace(records, from, to);
    for (const auto& [place, bytes] : odd_)
        records[place].nummerBytes = bytes;
}

void NumberByPlace(std::vector<TKarte>& records, std::size_t from, std::size_t to)
{
    for (std::size_t p = from; p < to; ++p)
        records[p].SetNummer(static_cast<std::uint16_t>(p));
}
