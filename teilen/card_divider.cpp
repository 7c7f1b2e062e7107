#include "card_divider.h"

#include "card/source_checks.h"
#include "card/ziel_name.h"
#include "rtl/convert.h"

namespace {

// ".vs" and the part number: ".vs1" for the first output, ".vs2" for the second.
std::string PartExtension(std::uint8_t part)
{
    return ".vs" + IntToStr(part);
}

} // namespace

void CardDivider::RefuseOutputsOverSource(const std::string& sourcePath) const
{
    RefuseOutputOverSource(sourcePath, ZielName(sourcePath, PartExtension(1)));
    RefuseOutputOverSource(sourcePath, ZielName(sourcePath, PartExtension(2)));
}

void CardDivider::SetSource(const std::string& sourcePath)
{
    RefuseOutputsOverSource(sourcePath);
    source_ = CardSource{sourcePath};
}

void CardDivider::Teilen(std::uint16_t N)
{
    // Checked again here: an output may have become a link to the source
    // since the choice, and nothing may be written before the checks.
    const std::uint64_t records = RecordCount(cards_.Files(), source_.name, kCardSize);
    RefuseTooManyRecords(records, source_.name);
    RefuseOutputsOverSource(source_.name);

    cards_.ReadCardByPosition(source_, 0);
    KopfKarte = cards_.Karte;
    firstOutput_ = ZielName(source_.name, PartExtension(1));
    secondOutput_ = ZielName(source_.name, PartExtension(2));
    cards_.SchreibKarte(firstOutput_);

    if (N >= source_.Anzahl || N == 0) {
        display_.Status("...abgewürgt!");
        return;
    }

    for (std::uint32_t k = 1; k < N; ++k) {
        cards_.ReadCardByPosition(source_, static_cast<std::uint16_t>(k));
        display_.Counter(IntToStr(k));
        cards_.SchreibKarte(firstOutput_);
    }

    cards_.Karte = KopfKarte;
    cards_.Nummer = 0;
    cards_.SchreibKarte(secondOutput_);

    const std::uint16_t anzahl = source_.Anzahl;
    for (std::uint32_t k = N; k < anzahl; ++k) {
        cards_.ReadCardByPosition(source_, static_cast<std::uint16_t>(k));
        cards_.Nummer = static_cast<std::uint16_t>(k - N + 1);
        display_.Counter(IntToStr(cards_.Nummer));
        cards_.SchreibKarte(secondOutput_);
    }
    display_.Status("...erledigt!");
}

std::uint16_t DivisionNumber(std::string_view entry)
{
    return static_cast<std::uint16_t>(StrToInt(entry));
}
