#include "card/source_checks.h"
#include "rtl/file_layer.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(SourceChecks, CountsWholeRecordsAndRefusesOversizedOrEmptySources)
{
    TempDir dir;
    WriteBytes("klein.vk", std::string(2 * 738 + 5, 'a'));
    EXPECT_EQ(RecordCount(SystemFiles(), "klein.vk", 738), 2u);

    WriteBytes("gross.vk", "");
    std::filesystem::resize_file("gross.vk", 65536ull * 738); // sparse, costs no disk
    const std::uint64_t records = RecordCount(SystemFiles(), "gross.vk", 738);
    EXPECT_EQ(records, 65536u);
    EXPECT_THROW(RefuseTooManyRecords(records, "gross.vk"), CardFileRefused);
    EXPECT_NO_THROW(RefuseTooManyRecords(65535, "gross.vk"));

    EXPECT_THROW(RefuseWithoutRecords(0, "leer.vk"), CardFileRefused);
    EXPECT_NO_THROW(RefuseWithoutRecords(1, "leer.vk"));
}

TEST(SourceChecks, SameFileIsFoundByIdentityNotByName)
{
    TempDir dir;
    WriteBytes("Englisch.vkx", "x");
    WriteBytes("Anders.vkx", "x");
    std::filesystem::create_symlink("Englisch.vkx", "Verweis.vk");
    std::filesystem::create_hard_link("Englisch.vkx", "Zweitname.vk");

    EXPECT_TRUE(IsSameFile("Englisch.vkx", dir / "Englisch.vkx"));
    EXPECT_TRUE(IsSameFile("Verweis.vk", "Englisch.vkx"));
    EXPECT_TRUE(IsSameFile("Zweitname.vk", "Englisch.vkx"));
    EXPECT_FALSE(IsSameFile("Anders.vkx", "Englisch.vkx"));
    EXPECT_FALSE(IsSameFile("Englisch.vkx", "fehlt.vkx"));

    EXPECT_THROW(RefuseOutputOverSource(dir / "Verweis.vk", "Englisch.vkx"), CardFileRefused);
    EXPECT_NO_THROW(RefuseOutputOverSource(dir / "Anders.vkx", "fehlt.vkx"));
}
