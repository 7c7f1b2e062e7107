#include "card/card_places.h"

#include "card/card_file_refused.h"
#include "rtl/quoted.h"

#include <algorithm>

void CardPlaces::Take(std::uint32_t record, std::uint32_t position)
{
    if (record >= takenBy_.size())
        takenBy_.resize(std::max<std::size_t>(record + 1, takenBy_.size() * 2), -1);
    const std::int32_t earlier = takenBy_[record];
    if (earlier >= 0)
        throw CardFileRefused("In der Datei " + Quoted(sourceName_) + " gehören die Karten an den Stellen "
                              + std::to_string(earlier) + " und " + std::to_string(position)
                              + " nach ihrer Nummer beide an die Stelle " + std::to_string(record)
                              + "; eine ginge verloren. Es wurde nichts geschrieben");
    takenBy_[record] = static_cast<std::int32_t>(position);
}
