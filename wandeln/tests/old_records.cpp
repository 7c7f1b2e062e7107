#include "old_records.h"

#include <stdexcept>

namespace {

void PutLines(std::string& record, std::size_t sideOffset, std::size_t slot, std::size_t width,
              const Lines& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > width)
            throw std::invalid_argument("line longer than its slot: " + lines[i]);
        const std::size_t at = sideOffset + slot * i;
        record[at] = static_cast<char>(lines[i].size());
        record.replace(at + 1, lines[i].size(), lines[i]);
    }
}

} // namespace

std::string OldRecord(const Lines& vorn, const Lines& hinten)
{
    std::string record(324, '\0');
    PutLines(record, 0, 27, 26, vorn);
    PutLines(record, 162, 27, 26, hinten);
    return record;
}

std::string UpgradedRecord(std::uint16_t nummer, const Lines& vorn, const Lines& hinten)
{
    std::string record(738, '\0');
    PutLines(record, 0, 61, 60, vorn);
    PutLines(record, 367, 61, 60, hinten);
    record[734] = static_cast<char>(nummer & 0xFF);
    record[735] = static_cast<char>(nummer >> 8);
    return record;
}
