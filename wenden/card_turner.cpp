#include "card_turner.h"

#include "card/card_places.h"
#include "card/source_checks.h"
#include "card/ziel_name.h"
#include "drehe_karte.h"

ToolOutcome CardTurner::Turn(const std::string& sourcePath, const OutputFolder& folder)
{
    CardSource source(files_, sourcePath);
    const std::string name = OutputName(sourcePath);
    const std::string outputPath = folder.PathOf(name);
    const std::uint16_t anzahl
        = CheckedRecordCount(files_, source.File(), kCardSize, EmptySource::Refused, {outputPath});

    CardOutput output(files_, outputPath, existing_, source.File().permissions);
    CardPlaces places(sourcePath);
    for (std::uint32_t k = 0; k < anzahl; ++k) {
        cards_.ReadCardByPosition(source, static_cast<std::uint16_t>(k));
        places.Take(cards_.Nummer, k);
        WriteStep(output);
    }
    output.Publish();
    const std::uint32_t records = output.Records();
    output.Close();
    source.Close();
    return {.written = {{outputPath, name, records}}};
}

std::string CardTurner::OutputName(const std::string& sourcePath)
{
    return ZielName(sourcePath, ".vkx");
}

// The header card (number 0) goes out unturned as record 0; every other card
// is turned and written at the record its number names.
void CardTurner::WriteStep(CardOutput& output)
{
    if (cards_.Nummer != 0)
        DreheKarte(cards_.Karte);
    cards_.SchreibKarte(output);
}
