// Windows-1252 both ways, and the UTF-8 reading under it.
#include "charset/code_page_437.h"
#include "charset/readable_name.h"
#include "charset/utf8.h"
#include "charset/windows_1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, EveryByteDecodesAndEncodesBack)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string text = DecodeWindows1252(all);
    ASSERT_TRUE(DecodeUtf8(text));
    EXPECT_EQ(DecodeUtf8(text)->size(), 256u);
    EXPECT_EQ(EncodeWindows1252(text), all);
}

TEST(Windows1252, BytesDecodeToTheirCharacters)
{
    const struct {
        char byte;
        const char* utf8;
    } cases[] = {
        {'A', "A"},         {'\0', std::string_view("\0", 1).data()},
        {'\x80', "€"},      {'\x81', "\u0081"},
        {'\x8D', "\u008D"}, {'\x8F', "\u008F"},
        {'\x90', "\u0090"}, {'\x9D', "\u009D"},
        {'\x84', "„"},      {'\x93', "“"},
        {'\x9F', "Ÿ"},      {'\xA0', "\u00A0"},
        {'\xC4', "Ä"},      {'\xDF', "ß"},
        {'\xFF', "ÿ"},
    };
    for (const auto& c : cases) {
        const std::string expected = c.byte == '\0' ? std::string(1, '\0') : c.utf8;
        EXPECT_EQ(DecodeWindows1252(std::string(1, c.byte)), expected)
            << int(static_cast<unsigned char>(c.byte));
    }
}

TEST(Windows1252, TextWithoutAByteIsNotEncoded)
{
    for (const char* text :
         {"Haus 中", "\u0100", "😀", "\u0080", "\xC3", "\xC3\x28", "\xED\xA0\x80", "\xC0\xAF"})
        EXPECT_EQ(EncodeWindows1252(text), std::nullopt) << text;
    EXPECT_EQ(EncodeWindows1252("Käse „€“"), "K\xE4se \x84\x80\x93");
}

TEST(Utf8, InvalidFormsAreRefused)
{
    const char* invalid[] = {
        "\x80",             // a follow byte alone
        "\xC1\xBF",         // overlong
        "\xE0\x80\xAF",     // overlong
        "\xED\xBF\xBF",     // a surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xE2\x82",         // cut short
        "\xFF",
    };
    for (const char* text : invalid)
        EXPECT_EQ(DecodeUtf8(text), std::nullopt) << text;
    EXPECT_EQ(DecodeUtf8("a\u00E4\u20AC\U0001F600"), std::u32string(U"a\u00E4\u20AC\U0001F600"));
}

TEST(Utf8, NamesAreReadAsUtf8ElseAsWindows1252)
{
    EXPECT_EQ(ReadableName("Übung.vk"), "Übung.vk");
    EXPECT_EQ(ReadableName("\xDC"
                           "bung.vk"),
              "Übung.vk");
}

TEST(CodePage437, DecodesTheDosNamesLettersAndSigns)
{
    EXPECT_EQ(DecodeCodePage437("\x81"
                                "BUNG.V0"),
              "üBUNG.V0");
    EXPECT_EQ(DecodeCodePage437("\x8E\x99\x9A\xE1\x84\x94"), "ÄÖÜßäö");
    EXPECT_EQ(DecodeCodePage437("\x80\x9B\xB3\xE3\xF8\xFF"), "Ç¢│π°\u00A0");
    EXPECT_EQ(DecodeCodePage437("Kase-1.v0"), "Kase-1.v0");
}
