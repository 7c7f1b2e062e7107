#include "card_turner.h"

#include "card/source_checks.h"
#include "card/ziel_name.h"
#include "drehe_karte.h"

void CardTurner::Umdrehen(const std::string& sourcePath)
{
    outputName_.clear();
    CardSource source(files_, sourcePath);
    const std::string outputName = ZielName(sourcePath, ".vkx");
    const std::uint16_t anzahl
        = CheckedRecordCount(files_, source.File(), kCardSize, EmptySource::Refused, {outputName});

    cards_.ReadCardByPosition(source, 0);
    CardOutput output(files_, outputName, existing_);
    WriteStep(output);
    output.Publish();
    for (std::uint32_t k = 1; k < anzahl; ++k) {
        cards_.ReadCardByPosition(source, static_cast<std::uint16_t>(k));
        WriteStep(output);
    }
    output.Close();
    source.Close();
    outputName_ = outputName;
}

// The header card (number 0) goes out unturned as record 0; every other card
// is turned and written at the record its number names.
void CardTurner::WriteStep(CardOutput& output)
{
    if (cards_.Nummer != 0)
        DreheKarte(cards_.Karte);
    cards_.SchreibKarte(output);
}
