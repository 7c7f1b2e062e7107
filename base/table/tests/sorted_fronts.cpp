#include "sorted_fronts.h"

#include "charset/windows_1252.h"
#include "testing/card_files.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

SortedFronts ReadSortedFronts()
{
    std::ifstream in(KT_SORTED_FRONTS);
    if (!in)
        throw std::runtime_error("cannot read " KT_SORTED_FRONTS);
    std::map<std::uint32_t, std::vector<std::string>> fronts;
    SortedFronts sorted;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, '\t');
        const auto position = static_cast<std::uint32_t>(std::stoul(field));
        std::vector<std::string>& lines = fronts[position];
        while (std::getline(fields, field, '\t'))
            lines.push_back(EncodeWindows1252(field).value());
        sorted.order.push_back(position);
    }
    sorted.file.records.push_back(TextCard(0, {"Vorderseite"},
                                           {"R\xFC"
                                            "ckseite"}));
    for (const auto& [position, lines] : fronts) {
        if (position != sorted.file.records.size())
            throw std::runtime_error("a gap in the positions of " KT_SORTED_FRONTS);
        sorted.file.records.push_back(TextCard(static_cast<std::uint16_t>(position), lines, {"x"}));
    }
    return sorted;
}
