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

std::string Bytes(std::initializer_list<unsigned> werte) {
  std::string s;
  for (unsigned w : werte) s.push_back(static_cast<char>(w));
  return s;
}

std::string Hex(std::string_view s) {
  std::ostringstream out;
  out << std::hex << std::uppercase;
  for (unsigned char c : s) out << (c < 0x10 ? "0" : "") << unsigned{c} << ' ';
  return out.str();
}

std::string Wiederholt(std::string_view teil, int anzahl) {
  std::string s;
  for (int i = 0; i < anzahl; ++i) s += teil;
  return s;
}

std::string AlleBytes(unsigned von, unsigned bis) {
  std::string s;
  for (unsigned b = von; b <= bis; ++b) s.push_back(static_cast<char>(b));
  return s;
}

struct Beispiel {
  const char* name;
  std::string alt;
  std::string erwartet;
};

TEST(Umkodieren, Beispiele) {
  const std::vector<Beispiel> faelle = {
      {"leer", "", ""},
      {"Umlaute und sz", Bytes({0x84, 0x94, 0x81, 0xE1}),
       Bytes({0xE4, 0xF6, 0xFC, 0xDF})},
      {"Wurzel mitten im Text", Bytes({0x41, 0xFB, 0x32}), "AWurz2"},
      {"hoch n am Ende", Bytes({0x78, 0xFC}), "x^n "},
      {"nur leere Eintraege", Bytes({0xDF, 0xE4}), ""},
      {"leerer Eintrag zwischen Zeichen", Bytes({0x61, 0xDF, 0x62}), "ab"},
      {"lange Ausgabe wird nicht gekuerzt", std::string(26, '\xF7'),
       Wiederholt("( = )", 26)},
      {"erzeugtes 0x81 bleibt stehen", Bytes({0xFE, 0xFE}),
       Bytes({0x81, 0x81})},
      {"Nullbyte", "\0"s, "\0"s},
      {"ASCII unveraendert", AlleBytes(0x00, 0x7F), AlleBytes(0x00, 0x7F)},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(Hex(Umkodieren(fall.alt)), Hex(fall.erwartet));
  }

  const std::string lang = Umkodieren(std::string(26, '\xF7'));
  ASSERT_EQ(lang.size(), 130u);
  EXPECT_EQ(lang.substr(0, 60), Wiederholt("( = )", 12));
}

// Expected output for 0x80..0xFF, sixteen bytes a row, written as hex text:
// "-" is an empty entry, several bytes are joined without spaces.
constexpr const char* kErwartet[8] = {
    /* 80 */ "C7 FC E9 E2 E4 E0 20 E7 EA EB E8 EF EE EC C4 C5",
    /* 90 */ "C9 E6 C6 F4 F6 F2 FB F9 FF D6 DC F8 A3 D8 D7 83",
    /* A0 */ "E1 ED F3 FA F1 D1 AA B0 BF AE AC BD BC A1 AB BB",
    /* B0 */ "20 20 20 7C 7C 7C 7C 20 20 7C 7C 20 20 20 20 20",
    /* C0 */ "20 97 97 20 97 7C 7C 7C 20 20 97 97 7C 3D 20 97",
    /* D0 */ "97 97 97 20 20 20 20 7C 7C 20 20 23 20 A6 CC -",
    /* E0 */ "E6 DF D4 D2 - D5 B5 FE DE DA DB D9 FD DD AF 92",
    /* F0 */ "96 B1 3E3D 3C3D B6 A7 F7 28203D2029 BA B7 95 5775727A 5E6E20 B2 81 A0",
};

// The expected entry for every byte 0x00..0xFF, read from kErwartet.
std::vector<std::string> ErwarteteTabelle() {
  std::vector<std::string> tabelle;
  for (unsigned b = 0; b < 0x80; ++b) tabelle.push_back(std::string(1, static_cast<char>(b)));
  for (const char* zeile : kErwartet) {
    std::istringstream in(zeile);
    std::string wort;
    int spalten = 0;
    while (in >> wort) {
      ++spalten;
      std::string eintrag;
      if (wort != "-") {
        for (std::size_t i = 0; i < wort.size(); i += 2)
          eintrag.push_back(static_cast<char>(std::stoul(wort.substr(i, 2), nullptr, 16)));
      }
      tabelle.push_back(eintrag);
    }
    EXPECT_EQ(spalten, 16) << zeile;
  }
  return tabelle;
}

TEST(Umkodieren, JedesByteWieInDerTabelle) {
  const auto tabelle = ErwarteteTabelle();
  ASSERT_EQ(tabelle.size(), 256u);

  std::string alle_erwartet;
  for (unsigned b = 0; b < 256; ++b) {
    SCOPED_TRACE(Hex(std::string(1, static_cast<char>(b))));
    EXPECT_EQ(Hex(Umkodieren(std::string(1, static_cast<char>(b)))), Hex(tabelle[b]));
    alle_erwartet += tabelle[b];
  }
  // All bytes in one line: each converts on its own, regardless of neighbours.
  EXPECT_EQ(Hex(Umkodieren(AlleBytes(0x00, 0xFF))), Hex(alle_erwartet));
}

TEST(Umkodieren, GemeinsameAusgabenUndLaengen) {
  // Which rows 0x80..0xFF share one output; every other output is unique.
  std::map<std::string, std::vector<unsigned>> zeilen_je_ausgabe;
  std::map<std::size_t, std::vector<unsigned>> zeilen_je_laenge;
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const std::string aus = Umkodieren(std::string(1, static_cast<char>(b)));
    zeilen_je_ausgabe[aus].push_back(b);
    zeilen_je_laenge[aus.size()].push_back(b);
  }
  std::map<std::string, std::vector<unsigned>> geteilt;
  for (const auto& [aus, zeilen] : zeilen_je_ausgabe)
    if (zeilen.size() > 1) geteilt[aus] = zeilen;

  const std::map<std::string, std::vector<unsigned>> erwartet_geteilt = {
      {" ", {0x86, 0xB0, 0xB1, 0xB2, 0xB7, 0xB8, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0,
             0xC3, 0xC8, 0xC9, 0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xD9, 0xDA, 0xDC}},
      {"|", {0xB3, 0xB4, 0xB5, 0xB6, 0xB9, 0xBA, 0xC5, 0xC6, 0xC7, 0xCC, 0xD7, 0xD8}},
      {"\x97", {0xC1, 0xC2, 0xC4, 0xCA, 0xCB, 0xCF, 0xD0, 0xD1, 0xD2}},
      {"\xE6", {0x91, 0xE0}},
      {"", {0xDF, 0xE4}},
  };
  EXPECT_EQ(geteilt, erwartet_geteilt);
  EXPECT_EQ(geteilt.at(" ").size(), 23u);
  EXPECT_EQ(geteilt.at("|").size(), 12u);
  EXPECT_EQ(geteilt.at("\x97").size(), 9u);

  std::map<std::size_t, std::vector<unsigned>> mehrbytig;
  for (const auto& [laenge, zeilen] : zeilen_je_laenge)
    if (laenge > 1) mehrbytig[laenge] = zeilen;
  const std::map<std::size_t, std::vector<unsigned>> erwartet_mehrbytig = {
      {2, {0xF2, 0xF3}}, {3, {0xFC}}, {4, {0xFB}}, {5, {0xF7}}};
  EXPECT_EQ(mehrbytig, erwartet_mehrbytig);
  EXPECT_EQ(zeilen_je_laenge[0].size(), 2u);
  EXPECT_EQ(zeilen_je_laenge[1].size(), 121u);
}

}  // namespace
