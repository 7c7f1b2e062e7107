#include "bench_files.h"

#include "alte_karte.h"
#include "card/karte.h"

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

// Writes records made one by one, a block at a time.
template <typename Record, typename Make>
void WriteRecords(const std::string& path, std::uint32_t records, Make make)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::vector<Record> block;
    for (std::uint32_t k = 0; k < records; ++k) {
        block.push_back(make(k));
        if (block.size() == 1024 || k + 1 == records) {
            out.write(reinterpret_cast<const char*>(block.data()),
                      static_cast<std::streamsize>(block.size() * sizeof(Record)));
            block.clear();
        }
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

void WriteCardFile(const std::string& path, std::uint32_t records)
{
    WriteRecords<TKarte>(path, records, [](std::uint32_t k) {
        TKarte card{};
        const std::string number = std::to_string(k);
        card.Vorn.Zeile[0].SetText(k == 0 ? "Deutsch" : "K\xE4se " + number);
        card.Vorn.Zeile[1].SetText("der K\xE4se, die K\xE4se");
        card.Hinten.Zeile[0].SetText(k == 0 ? "Englisch" : "cheese " + number);
        card.SetNummer(static_cast<std::uint16_t>(k));
        return card;
    });
}

void WriteOldFile(const std::string& path, std::uint32_t records)
{
    WriteRecords<TAlteKarte>(path, records, [](std::uint32_t k) {
        TAlteKarte old{};
        const auto set = [](OldLine& line, const std::string& text) {
            line.length = static_cast<std::uint8_t>(text.size());
            std::memcpy(line.chars.data(), text.data(), text.size());
        };
        set(old.Vorn[0], "Stra\xE1"
                         "e " + std::to_string(k)); // ß in code page 437
        set(old.Vorn[1], "die Stra\xE1"
                         "en");
        set(old.Hinten[0], "street " + std::to_string(k));
        return old;
    });
}

void WriteCsvRows(const std::string& path, std::uint64_t rows)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "Vorderseite,R\u00FCckseite\r\n";
    std::string block;
    for (std::uint64_t k = 0; k < rows; ++k) {
        block += "a,b\r\n";
        if (block.size() >= (1 << 20) || k + 1 == rows) {
            out << block;
            block.clear();
        }
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteHugeCardFile(const std::string& path, std::uint64_t size)
{
    WriteCardFile(path, 65535);
    if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        throw std::runtime_error("cannot grow " + path);
}

BenchFiles::BenchFiles(std::uint32_t records)
    : records(records),
      cards("K" + std::to_string(records) + ".vk"),
      firstHalf("A" + std::to_string(records) + ".vk"),
      secondHalf("B" + std::to_string(records) + ".vk"),
      old("alt" + std::to_string(records) + ".v0"),
      csv("K" + std::to_string(records) + ".csv"),
      json("K" + std::to_string(records) + ".json")
{
}
