#pragma once

#include "table/side_collation.h"

#include <string>

struct UCollator;

// The desktop's order of the sides' text: ICU's collation of a language
// (the language set, German in the tests), letter case aside (secondary
// strength). ICU falls back to its root order for a language it does not
// know.
class IcuCollation : public SideCollation {
public:
    explicit IcuCollation(const std::string& language);
    ~IcuCollation() override;
    IcuCollation(const IcuCollation&) = delete;
    IcuCollation& operator=(const IcuCollation&) = delete;

    std::size_t KeyStart(std::string_view text, std::uint8_t* key, std::size_t most) const override;
    std::string Key(std::string_view text) const override;

private:
    UCollator* collator_ = nullptr;
};
