#include "card_divider.h"

#include "card/card_places.h"
#include "card/source_checks.h"
#include "card/ziel_name.h"
#include "rtl/convert.h"
#include "rtl/in_out_error.h"

#include <cerrno>
#include <utility>

namespace {

// ".vs" and the part number: ".vs1" for the first output, ".vs2" for the second.
std::string PartExtension(std::uint8_t part)
{
    return ".vs" + IntToStr(part);
}

} // namespace

void CardDivider::SetSource(const std::string& sourcePath)
{
    std::string first = ZielPfad(sourcePath, PartExtension(1));
    std::string second = ZielPfad(sourcePath, PartExtension(2));
    RefuseOutputOverSource(files_, sourcePath, first);
    RefuseOutputOverSource(files_, sourcePath, second);
    sourcePath_ = sourcePath;
    firstOutput_ = std::move(first);
    secondOutput_ = std::move(second);
    unreadableAtChoice_ = nullptr;
    // Too many cards are refused here, while another file can still be chosen.
    try {
        ScopedFile source(files_, files_.OpenSource(sourcePath));
        RefuseTooManyRecords(WholeRecords(files_, *source, kCardSize), sourcePath);
        source.Close();
    } catch (const EInOutError& failure) {
        // What is no regular file can never be divided, so it is refused at
        // once, like a file of too many cards.
        if (failure.Code() == EInOutError::kNotRegular || failure.Code() == EISDIR)
            throw;
        unreadableAtChoice_ = std::current_exception();
    }
}

Division CardDivider::Teilen(std::uint16_t N)
{
    // Reported once, as the division's own open would report it; the next
    // division tries the file afresh.
    if (unreadableAtChoice_)
        std::rethrow_exception(std::exchange(unreadableAtChoice_, nullptr));
    CardSource source(files_, sourcePath_);
    // A source without a whole card is divided all the same, and refuses
    // every number.
    Division division;
    division.sourceRecords = CheckedRecordCount(files_, source.File(), kCardSize, EmptySource::Accepted,
                                                {firstOutput_, secondOutput_});
    if (N >= division.sourceRecords || N == 0) {
        source.Close();
        display_.Status("...abgewürgt!");
        return division;
    }

    const unsigned permissions = source.File().permissions;
    cards_.ReadCardByPosition(source, 0);
    KopfKarte = cards_.Karte;
    CardOutput first(files_, firstOutput_, existing_, permissions);
    cards_.SchreibKarte(first);
    CardPlaces places(sourcePath_);
    places.Take(0, 0);
    for (std::uint32_t k = 1; k < N; ++k) {
        cards_.ReadCardByPosition(source, static_cast<std::uint16_t>(k));
        display_.Counter(IntToStr(k));
        places.Take(cards_.Nummer, k);
        cards_.SchreibKarte(first);
    }

    cards_.Karte = KopfKarte;
    cards_.Nummer = 0;
    CardOutput second(files_, secondOutput_, existing_, permissions);
    cards_.SchreibKarte(second);
    const std::uint16_t anzahl = division.sourceRecords;
    for (std::uint32_t k = N; k < anzahl; ++k) {
        cards_.ReadCardByPosition(source, static_cast<std::uint16_t>(k));
        cards_.Nummer = static_cast<std::uint16_t>(k - N + 1);
        display_.Counter(IntToStr(cards_.Nummer));
        cards_.SchreibKarte(second);
    }
    // Both whole on the disk before either takes its name, so that the pair
    // changes as close to at once as the file system allows.
    first.Complete();
    second.Complete();
    first.Publish();
    second.Publish();
    division.first = first.Records();
    division.second = second.Records();
    first.Close();
    second.Close();
    source.Close();
    display_.Status("...erledigt!");
    return division;
}

std::uint16_t DivisionNumber(std::string_view entry)
{
    return static_cast<std::uint16_t>(StrToInt(entry));
}
