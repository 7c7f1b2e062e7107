#include "card_joiner.h"

#include "card/source_checks.h"
#include "card/tool_display.h"
#include "card/ziel_name.h"
#include "rtl/convert.h"
#include "rtl/quoted.h"

#include <filesystem>

void CardJoiner::Join(const std::string& sourcePath)
{
    if (outputPath_.empty())
        JoinFirst(sourcePath);
    else
        JoinLater(sourcePath);
}

void CardJoiner::Reset()
{
    karteiZahl_ = 0;
    first_ = {};
    later_ = {};
    outputName_.clear();
    outputPath_.clear();
}

void CardJoiner::JoinFirst(const std::string& sourcePath)
{
    const std::uint64_t records = RecordCount(cards_.Files(), sourcePath, kCardSize);
    RefuseWithoutRecords(records, sourcePath);
    RefuseTooManyRecords(records, sourcePath);
    const std::string name = ZielName(sourcePath, ".vkc");
    // Later files may come from other folders; their cards still go here.
    const std::string path = (std::filesystem::absolute(sourcePath).parent_path() / name).string();
    RefuseOutputOverSource(sourcePath, path);

    first_ = CardSource{sourcePath};
    cards_.ReadCardByPosition(first_, 0);
    cards_.HaengeKarteAn(path); // number 0: creates the new file with the header card
    // Only a new file that holds its header card can take later files' cards.
    outputName_ = name;
    outputPath_ = path;
    ++karteiZahl_;
    AppendCards(first_);
}

void CardJoiner::JoinLater(const std::string& sourcePath)
{
    ++karteiZahl_;
    try {
        RefuseLater(sourcePath);
    } catch (const CardFileRefused&) {
        --karteiZahl_;
        throw;
    }
    later_ = CardSource{sourcePath};
    cards_.ReadCardByPosition(later_, 0); // the header card only gives the count
    AppendCards(later_);
}

void CardJoiner::RefuseLater(const std::string& sourcePath)
{
    const std::uint64_t records = RecordCount(cards_.Files(), sourcePath, kCardSize);
    RefuseWithoutRecords(records, sourcePath);
    const std::uint64_t joined = RecordCount(cards_.Files(), outputPath_, kCardSize) + records - 1;
    if (joined > kMaxRecords)
        throw CardFileRefused("Mit den Karten der Datei " + Quoted(sourcePath) + " hätte die neue Datei "
                              + Quoted(outputName_) + " " + std::to_string(joined)
                              + " Karten; mehr als 65535 kann das Programm nicht zählen. "
                                "Es wurde nichts angehängt");
}

void CardJoiner::AppendCards(CardSource& source)
{
    const std::uint16_t anzahl = source.Anzahl;
    for (std::uint32_t k = 1; k < anzahl; ++k) {
        // By position: a card that carries 0 is appended too and never
        // starts the new file afresh.
        cards_.ReadCardByPosition(source, static_cast<std::uint16_t>(k));
        display_.Counter(IntToStr(k));
        cards_.HaengeKarteAn(outputPath_);
    }
}
