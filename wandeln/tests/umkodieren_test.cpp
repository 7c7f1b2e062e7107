#include "umkodieren.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

std::string Bytes(std::initializer_list<unsigned> values)
{
    std::string s;
    for (unsigned w : values)
        s.push_back(static_cast<char>(w));
    return s;
}

std::string Hex(std::string_view s)
{
    std::ostringstream out;
    out << std::hex << std::uppercase;
    for (unsigned char c : s)
        out << (c < 0x10 ? "0" : "") << unsigned{c} << ' ';
    return out.str();
}

std::string Repeated(std::string_view part, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}

std::string AllBytes(unsigned from, unsigned to)
{
    std::string s;
    for (unsigned b = from; b <= to; ++b)
        s.push_back(static_cast<char>(b));
    return s;
}

struct Case {
    const char* name;
    std::string alt;
    std::string expected;
};

TEST(Umkodieren, ConvertsTheExampleLines)
{
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"umlauts and sharp s", Bytes({0x84, 0x94, 0x81, 0xE1}), Bytes({0xE4, 0xF6, 0xFC, 0xDF})},
        {"root sign within the text", Bytes({0x41, 0xFB, 0x32}), "AWurz2"},
        {"power n at the end", Bytes({0x78, 0xFC}), "x^n "},
        {"only empty entries", Bytes({0xDF, 0xE4}), ""},
        {"empty entry between characters", Bytes({0x61, 0xDF, 0x62}), "ab"},
        {"a long output is not cut", std::string(26, '\xF7'), Repeated("( = )", 26)},
        {"a produced 0x81 stays", Bytes({0xFE, 0xFE}), Bytes({0x81, 0x81})},
        {"zero byte", "\0"s, "\0"s},
        {"ASCII unchanged", AllBytes(0x00, 0x7F), AllBytes(0x00, 0x7F)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Umkodieren(c.alt)), Hex(c.expected));
    }

    const std::string longOutput = Umkodieren(std::string(26, '\xF7'));
    ASSERT_EQ(longOutput.size(), 130u);
    EXPECT_EQ(longOutput.substr(0, 60), Repeated("( = )", 12));
}

// Expected output for 0x80..0xFF, sixteen bytes a row, written as hex text:
// "-" is an empty entry, several bytes are joined without spaces.
constexpr const char* kExpected[8] = {
    /* 80 */ "C7 FC E9 E2 E4 E0 20 E7 EA EB E8 EF EE EC C4 C5",
    /* 90 */ "C9 E6 C6 F4 F6 F2 FB F9 FF D6 DC F8 A3 D8 D7 83",
    /* A0 */ "E1 ED F3 FA F1 D1 AA B0 BF AE AC BD BC A1 AB BB",
    /* B0 */ "20 20 20 7C 7C 7C 7C 20 20 7C 7C 20 20 20 20 20",
    /* C0 */ "20 97 97 20 97 7C 7C 7C 20 20 97 97 7C 3D 20 97",
    /* D0 */ "97 97 97 20 20 20 20 7C 7C 20 20 23 20 A6 CC -",
    /* E0 */ "E6 DF D4 D2 - D5 B5 FE DE DA DB D9 FD DD AF 92",
    /* F0 */ "96 B1 3E3D 3C3D B6 A7 F7 28203D2029 BA B7 95 5775727A 5E6E20 B2 81 A0",
};

// The expected entry for every byte 0x00..0xFF, read from kExpected.
std::vector<std::string> ExpectedTable()
{
    std::vector<std::string> table;
    for (unsigned b = 0; b < 0x80; ++b)
        table.push_back(std::string(1, static_cast<char>(b)));
    for (const char* row : kExpected) {
        std::istringstream in(row);
        std::string word;
        int columns = 0;
        while (in >> word) {
            ++columns;
            std::string entry;
            if (word != "-") {
                for (std::size_t i = 0; i < word.size(); i += 2)
                    entry.push_back(static_cast<char>(std::stoul(word.substr(i, 2), nullptr, 16)));
            }
            table.push_back(entry);
        }
        EXPECT_EQ(columns, 16) << row;
    }
    return table;
}

TEST(Umkodieren, EveryByteAsInTheTable)
{
    const auto table = ExpectedTable();
    ASSERT_EQ(table.size(), 256u);

    std::string allExpected;
    for (unsigned b = 0; b < 256; ++b) {
        SCOPED_TRACE(Hex(std::string(1, static_cast<char>(b))));
        EXPECT_EQ(Hex(Umkodieren(std::string(1, static_cast<char>(b)))), Hex(table[b]));
        allExpected += table[b];
    }
    // All bytes in one line: each converts on its own, regardless of neighbours.
    EXPECT_EQ(Hex(Umkodieren(AllBytes(0x00, 0xFF))), Hex(allExpected));
}

TEST(Umkodieren, SharedOutputsAndLengths)
{
    // Which rows 0x80..0xFF share one output; every other output is unique.
    std::map<std::string, std::vector<unsigned>> bytesByOutput;
    std::map<std::size_t, std::vector<unsigned>> bytesByLength;
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        const std::string out = Umkodieren(std::string(1, static_cast<char>(b)));
        bytesByOutput[out].push_back(b);
        bytesByLength[out.size()].push_back(b);
    }
    std::map<std::string, std::vector<unsigned>> shared;
    for (const auto& [out, bytes] : bytesByOutput)
        if (bytes.size() > 1)
            shared[out] = bytes;

    const std::map<std::string, std::vector<unsigned>> expectedShared = {
        {" ", {0x86, 0xB0, 0xB1, 0xB2, 0xB7, 0xB8, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0,
               0xC3, 0xC8, 0xC9, 0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xD9, 0xDA, 0xDC}},
        {"|", {0xB3, 0xB4, 0xB5, 0xB6, 0xB9, 0xBA, 0xC5, 0xC6, 0xC7, 0xCC, 0xD7, 0xD8}},
        {"\x97", {0xC1, 0xC2, 0xC4, 0xCA, 0xCB, 0xCF, 0xD0, 0xD1, 0xD2}},
        {"\xE6", {0x91, 0xE0}},
        {"", {0xDF, 0xE4}},
    };
    EXPECT_EQ(shared, expectedShared);
    EXPECT_EQ(shared.at(" ").size(), 23u);
    EXPECT_EQ(shared.at("|").size(), 12u);
    EXPECT_EQ(shared.at("\x97").size(), 9u);

    std::map<std::size_t, std::vector<unsigned>> multiByte;
    for (const auto& [length, bytes] : bytesByLength)
        if (length > 1)
            multiByte[length] = bytes;
    const std::map<std::size_t, std::vector<unsigned>> expectedMultiByte
        = {{2, {0xF2, 0xF3}}, {3, {0xFC}}, {4, {0xFB}}, {5, {0xF7}}};
    EXPECT_EQ(multiByte, expectedMultiByte);
    EXPECT_EQ(bytesByLength[0].size(), 2u);
    EXPECT_EQ(bytesByLength[1].size(), 121u);
}

} // namespace
