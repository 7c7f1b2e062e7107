#include "card_divider.h"

#include "card/card_count.h"
#include "card/card_places.h"
#include "card/source_checks.h"
#include "card/ziel_name.h"
#include "rtl/convert.h"
#include "rtl/in_out_error.h"
#include "rtl/quoted.h"

#include <cerrno>
#include <memory>
#include <utility>

namespace {

// ".vs" and the part number: ".vs1" for the first output, ".vs2" for the second.
std::string PartExtension(std::uint8_t part)
{
    return ".vs" + IntToStr(part);
}

} // namespace

void CardDivider::SetSource(const std::string& sourcePath, const OutputFolder& folder)
{
    const std::string firstName = ZielName(sourcePath, PartExtension(1));
    const std::string secondName = ZielName(sourcePath, PartExtension(2));
    Written first{.path = folder.PathOf(firstName), .name = firstName};
    Written second{.path = folder.PathOf(secondName), .name = secondName};
    RefuseOutputOverSource(files_, sourcePath, first.path);
    RefuseOutputOverSource(files_, sourcePath, second.path);
    sourcePath_ = sourcePath;
    first_ = std::move(first);
    second_ = std::move(second);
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

ToolOutcome CardDivider::Divide(std::int64_t N)
{
    // Reported once, as the division's own open would report it; the next
    // division tries the file afresh.
    if (unreadableAtChoice_)
        std::rethrow_exception(std::exchange(unreadableAtChoice_, nullptr));
    CardSource source(files_, sourcePath_);
    // A source without a whole card is divided all the same, and refuses
    // every number.
    const std::uint16_t anzahl = CheckedRecordCount(files_, source.File(), kCardSize, EmptySource::Accepted,
                                                    {first_.path, second_.path});
    if (N >= anzahl || N <= 0) {
        source.Close();
        const std::uint64_t cards = CardsIn(anzahl);
        const std::string range = cards == 0 ? "ohne Karten gibt es nichts zu teilen"
                                  : cards == 1
                                      ? "sie muss 1 sein"
                                      : "sie muss zwischen 1 und " + std::to_string(cards) + " liegen";
        return {.refusal = Refusal{"Die Nummer " + std::to_string(N) + " teilt die Datei "
                                   + Quoted(sourcePath_) + " mit " + CardCount(cards) + " nicht: " + range
                                   + ". Es wurde nichts geschrieben"}};
    }

    // Divisions into one pair, from this run or another, follow one
    // another, so that both outputs always come from one division.
    FolderLock pair(files_, first_.path);
    const unsigned permissions = source.File().permissions;
    cards_.ReadCardByPosition(source, 0);
    KopfKarte = cards_.Karte;
    CardOutput first(files_, first_.path, existing_, permissions);
    cards_.SchreibKarte(first);
    CardPlaces places(sourcePath_);
    places.Take(0, 0);
    const auto at = static_cast<std::uint32_t>(N);
    for (std::uint32_t k = 1; k < at; ++k) {
        cards_.ReadCardByPosition(source, static_cast<std::uint16_t>(k));
        if (progress_)
            progress_->CardDone(k);
        places.Take(cards_.Nummer, k);
        cards_.SchreibKarte(first);
    }

    cards_.Karte = KopfKarte;
    cards_.Nummer = 0;
    CardOutput second(files_, second_.path, existing_, permissions);
    cards_.SchreibKarte(second);
    for (std::uint32_t k = at; k < anzahl; ++k) {
        cards_.ReadCardByPosition(source, static_cast<std::uint16_t>(k));
        cards_.Nummer = static_cast<std::uint16_t>(k - at + 1);
        if (progress_)
            progress_->CardDone(cards_.Nummer);
        cards_.SchreibKarte(second);
    }
    // Both whole on the disk before either takes its name, so that the pair
    // changes as close to at once as the file system allows.
    first.Complete();
    second.Complete();
    std::unique_ptr<ScopedFile> previous = CopyOfFirstOutput();
    first.Publish();
    try {
        second.Publish();
    } catch (...) {
        // The first output as it was, back under its name; where there was
        // none, the new one goes again.
        if (previous)
            files_.Publish(**previous);
        else
            first.Unpublish();
        throw;
    }
    ToolOutcome divided{.written = {first_, second_}};
    divided.written[0].records = first.Records();
    divided.written[1].records = second.Records();
    first.Close();
    second.Close();
    source.Close();
    return divided;
}

std::unique_ptr<ScopedFile> CardDivider::CopyOfFirstOutput()
{
    if (!files_.IdentityOf(first_.path))
        return nullptr;
    ScopedFile old(files_, files_.OpenSource(first_.path));
    auto copy = std::make_unique<ScopedFile>(
        files_, files_.CreateOutput(first_.path, ExistingOutput::Replace, old->permissions));
    files_.Copy(*old, **copy, files_.Size(*old));
    files_.Sync(**copy);
    old.Close();
    return copy;
}

std::uint16_t DivisionNumber(std::string_view entry)
{
    return static_cast<std::uint16_t>(StrToInt(entry));
}
