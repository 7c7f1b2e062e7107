#include "text/composed.h"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void Fail(UErrorCode status)
{
    throw std::runtime_error(std::string("Unicode-Normalisierung fehlgeschlagen: ") + u_errorName(status));
}

} // namespace

std::string ComposedUnicode(std::string_view utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status))
        Fail(status);
    // Text that is not UTF-8 stays as it is; it has no composed form.
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::string(utf8);
    status = U_ZERO_ERROR;
    std::vector<UChar> text(static_cast<std::size_t>(length) + 1);
    u_strFromUTF8(text.data(), static_cast<int32_t>(text.size()), &length, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status))
        return std::string(utf8);
    std::vector<UChar> composed(text.size() * 3 + 1);
    const int32_t composedLength = unorm2_normalize(nfc, text.data(), length, composed.data(),
                                                    static_cast<int32_t>(composed.size()), &status);
    if (U_FAILURE(status))
        Fail(status);
    std::string result(static_cast<std::size_t>(composedLength) * 3 + 1, '\0');
    int32_t resultLength = 0;
    u_strToUTF8(result.data(), static_cast<int32_t>(result.size()), &resultLength, composed.data(),
                composedLength, &status);
    if (U_FAILURE(status))
        Fail(status);
    result.resize(static_cast<std::size_t>(resultLength));
    return result;
}
