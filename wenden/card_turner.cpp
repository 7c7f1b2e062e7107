#include "card_turner.h"

#include "card/source_checks.h"
#include "card/ziel_name.h"
#include "drehe_karte.h"

void CardTurner::Umdrehen(const std::string& sourcePath)
{
    const std::uint64_t records = RecordCount(cards_.Files(), sourcePath, kCardSize);
    RefuseWithoutRecords(records, sourcePath);
    RefuseTooManyRecords(records, sourcePath);
    const std::string output = ZielName(sourcePath, ".vkx");
    RefuseOutputOverSource(sourcePath, output);

    source_ = CardSource{sourcePath};
    cards_.ReadCardByPosition(source_, 0);
    outputName_ = output;
    WriteStep();
    const std::uint16_t anzahl = source_.Anzahl;
    for (std::uint32_t k = 1; k < anzahl; ++k) {
        cards_.ReadCardByPosition(source_, static_cast<std::uint16_t>(k));
        WriteStep();
    }
}

// The header card (number 0) goes out unturned and creates the output; every
// other card is turned and written at the record its number names.
void CardTurner::WriteStep()
{
    if (cards_.Nummer != 0)
        DreheKarte(cards_.Karte);
    cards_.SchreibKarte(outputName_);
}
