#include "icu_collation.h"

#include "charset/utf8.h"
#include "charset/windows_1252.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The text decoded straight from its bytes: a sort decodes every record.
const std::u16string& Utf16(std::string_view bytes)
{
    static const std::array<char16_t, 256> kUtf16 = [] {
        std::array<char16_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            const auto decoded = DecodeUtf8(DecodeWindows1252(std::string(1, static_cast<char>(byte))));
            table[byte] = static_cast<char16_t>(decoded->at(0));
        }
        return table;
    }();
    thread_local std::u16string text;
    text.resize(bytes.size());
    std::transform(bytes.begin(), bytes.end(), text.begin(),
                   [](char byte) { return kUtf16[static_cast<unsigned char>(byte)]; });
    return text;
}

} // namespace

IcuCollation::IcuCollation(const std::string& language)
{
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open(language.c_str(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator_ = ucol_open("", &status);
    }
    ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
}

IcuCollation::~IcuCollation()
{
    ucol_close(collator_);
}

std::size_t IcuCollation::KeyStart(std::string_view text, std::uint8_t* key, std::size_t most) const
{
    const std::u16string& characters = Utf16(text);
    UCharIterator iterator;
    uiter_setString(&iterator, reinterpret_cast<const UChar*>(characters.data()),
                    static_cast<int32_t>(characters.size()));
    std::uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t got
        = ucol_nextSortKeyPart(collator_, &iterator, state, key, static_cast<int32_t>(most), &status);
    return U_FAILURE(status) ? 0 : static_cast<std::size_t>(got);
}

std::string IcuCollation::Key(std::string_view text) const
{
    const std::u16string& characters = Utf16(text);
    std::string key(256, '\0');
    std::size_t size = 0;
    UCharIterator iterator;
    uiter_setString(&iterator, reinterpret_cast<const UChar*>(characters.data()),
                    static_cast<int32_t>(characters.size()));
    std::uint32_t state[2] = {0, 0};
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t got = ucol_nextSortKeyPart(collator_, &iterator, state,
                                                 reinterpret_cast<std::uint8_t*>(key.data() + size),
                                                 static_cast<int32_t>(key.size() - size), &status);
        size += static_cast<std::size_t>(std::max(got, 0));
        if (U_FAILURE(status) || size < key.size())
            break;
        key.resize(2 * key.size());
    }
    key.resize(size);
    return key;
}
