#include "upgrade_name.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

void ExpectOutputs(Cases cases)
{
    for (const auto& [source, output] : cases)
        EXPECT_EQ(UpgradeName(source), output) << source;
}

} // namespace

TEST(UpgradeName, TakesTheFileNameCutsItAtItsFirstDotAndUpperCasesIt)
{
    ExpectOutputs({
        {"/home/anna/Lernen/englisch.v0", "ENGLISCH.vk"},
        {"/home/anna/Lernen/engl.neu.v0", "ENGL.vk"},
        {"/home/anna/Lernen/ENGLISCH.V0", "ENGLISCH.vk"},
        {"englisch.v0", "ENGLISCH.vk"},
        {"/home/anna/Lernen/latein", "LATEIN.vk"},
        // A "." or "V-Liste" in a folder name changes nothing.
        {"/home/anna/Daten.alt/franz.v0", "FRANZ.vk"},
        {"/home/anna/V-Listen/franz.v0", "FRANZ.vk"},
    });
}

TEST(UpgradeName, AUserListBecomesAVl)
{
    ExpectOutputs({
        {"/home/anna/Lernen/V-LISTE", "V-LISTE.vl"},
        {"/home/anna/Lernen/v-liste.alt", "V-LISTE.vl"},
        {"/home/anna/Lernen/meine-v-liste.v0", "MEINE-V-LISTE.vl"},
        {"/home/anna/Lernen/v-list.v0", "V-LIST.vk"},
    });
}

TEST(UpgradeName, UpperCasesTheLettersOfTheCardFilesCharacterSet)
{
    ExpectOutputs({
        {"/k/\xC3\xBC"
         "bung.v0",
         "\xC3\x9C"
         "BUNG.vk"}, // übung
        {"/k/gr\xC3\xB6\xC3\x9F"
         "e.v0",
         "GR\xC3\x96\xC3\x9F"
         "E.vk"},                                                          // größe: ß stays
        {"/k/\xC3\xA0\xC3\xBE\xC3\xB7.v0", "\xC3\x80\xC3\x9E\xC3\xB7.vk"}, // àþ÷: ÷ stays
        {"/k/\xC3\xBF\xC5\xA1\xC5\x93\xC5\xBE.v0", "\xC5\xB8\xC5\xA0\xC5\x92\xC5\xBD.vk"}, // ÿšœž
        {"/k/\xD0\xB4\xC2\xB5.v0", "\xD0\xB4\xC2\xB5.vk"}, // дµ: no capitals in Windows-1252
        {"/k/ende\xC3", "ENDE\xC3.vk"},                    // ends after a lead byte: Ã in Windows-1252
    });
}

TEST(UpgradeName, ANameThatIsNoUtf8IsUpperCasedAsWindows1252)
{
    ExpectOutputs({
        {"/k/\xFC"
         "bung.v0",
         "\xDC"
         "BUNG.vk"}, // übung
        {"/k/\xE4rger.v0", "\xC4RGER.vk"},
        {"/k/gr\xF6\xDF"
         "e.v0",
         "GR\xD6\xDF"
         "E.vk"},                                          // größe: ß stays
        {"/k/\xE0\xFE\xF7\xFF.v0", "\xC0\xDE\xF7\x9F.vk"}, // àþ÷ÿ: ÷ stays
        {"/k/\x9A\x9C\x9E\xB5.v0", "\x8A\x8C\x8E\xB5.vk"}, // šœžµ
        {"/k/\xC3\xBC\xE4.v0", "\xC3\xBC\xC4.vk"},         // Ã¼ä: no UTF-8 as a whole
    });
}
