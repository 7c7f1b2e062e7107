#include "card_files.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir() : previousWorkingDir_(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kartei-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::current_path(previousWorkingDir_, ignored);
    // Tests make files read-only; make them removable again.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

TKarte MakeCard(std::uint16_t nummer, std::uint8_t seed)
{
    TKarte card;
    auto* bytes = reinterpret_cast<unsigned char*>(&card);
    for (std::size_t i = 0; i < sizeof card; ++i)
        bytes[i] = static_cast<unsigned char>(seed * 31 + i * 7 + 1);
    for (std::size_t i = 0; i < 6; ++i) {
        card.Vorn.Zeile[i].SetText("vorn " + std::to_string(seed) + "/" + std::to_string(i));
        card.Hinten.Zeile[i].SetText("hinten " + std::to_string(seed) + "/" + std::to_string(i));
    }
    card.Vorn.Marke = static_cast<std::uint8_t>(0x10 + seed);
    card.Hinten.Marke = static_cast<std::uint8_t>(0x80 + seed);
    card.Gedreht = static_cast<std::uint8_t>(seed % 2);
    card.fill = static_cast<std::uint8_t>(0xA0 + seed);
    card.SetNummer(nummer);
    return card;
}

std::vector<TKarte> NumberedCards(std::uint16_t count)
{
    std::vector<TKarte> cards;
    for (std::uint16_t k = 0; k <= count; ++k)
        cards.push_back(MakeCard(k, static_cast<std::uint8_t>(k)));
    return cards;
}

std::string CardFileBytes(const std::vector<TKarte>& cards)
{
    std::string bytes(cards.size() * sizeof(TKarte), '\0');
    if (!cards.empty())
        std::memcpy(bytes.data(), cards.data(), bytes.size());
    return bytes;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteCards(const std::string& path, const std::vector<TKarte>& cards)
{
    WriteBytes(path, CardFileBytes(cards));
}

std::string RecordOf(const std::string& fileBytes, std::size_t k)
{
    return fileBytes.substr(k * 738, 738);
}

std::uint16_t NummerOf(const std::string& record)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(record.at(734))
                                      | static_cast<unsigned char>(record.at(735)) << 8);
}

std::string WithNummer(std::string record, std::uint16_t nummer)
{
    record.at(734) = static_cast<char>(nummer & 0xFF);
    record.at(735) = static_cast<char>(nummer >> 8);
    return record;
}
