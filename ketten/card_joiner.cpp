#include "card_joiner.h"
#include "card/card_count.h"
#include "card/card_file_refused.h"

#include "card/source_checks.h"
#include "card/ziel_name.h"
#include "rtl/large_pages.h"
#include "rtl/quoted.h"

#include <algorithm>

namespace {

std::string NotJoinedText(const std::exception& failure, const std::string& sourcePath,
                          const std::string& after)
{
    std::string text = failure.what();
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text + " Die Datei " + Quoted(sourcePath) + " wurde nicht angefügt; " + after;
}

std::string TooManyText(const std::string& sourcePath, const std::string& joinedName, std::uint64_t records)
{
    return "Mit den Karten der Datei " + Quoted(sourcePath) + " hätte die neue Datei " + Quoted(joinedName)
           + " " + CardCount(CardsIn(records)) + "; mehr als " + std::to_string(kMaxCards)
           + " kann das Programm nicht zählen. Es wurde nichts angehängt";
}

} // namespace

CardJoiner::CardJoiner(FileLayer& files, ExistingOutput existing, CardProgress* progress)
    : files_(files), existing_(existing), progress_(progress)
{
}

CardJoiner::~CardJoiner() = default;

ToolOutcome CardJoiner::Join(const std::string& sourcePath, const OutputFolder& folder)
{
    if (!output_)
        JoinFirst(sourcePath, folder);
    else
        JoinLater(sourcePath);
    return Joined();
}

ToolOutcome CardJoiner::Joined() const
{
    Written joined = joined_;
    joined.records = output_->Records();
    return {.written = {std::move(joined)}};
}

void CardJoiner::Reset()
{
    karteiZahl_ = 0;
    output_.reset();
    joined_ = {};
}

void CardJoiner::JoinFirst(const std::string& sourcePath, const OutputFolder& folder)
{
    CardSource source(files_, sourcePath);
    const std::string name = ZielName(sourcePath, ".vkc");
    const std::string path = folder.PathOf(name);
    const std::uint16_t anzahl
        = CheckedRecordCount(files_, source.File(), kCardSize, EmptySource::Refused, {path});

    const unsigned permissions = source.File().permissions;
    auto output = std::make_unique<CardOutput>(files_, path, existing_, permissions);
    try {
        cards_.ReadCardByPosition(source, 0);
        cards_.HaengeKarteAn(*output); // the header card, as record 0
        AppendCards(source, anzahl, *output);
        source.Close();
        // Taken while the file has its first name: some systems (the browser's
        // files) find an open file by the name it was opened with.
        joinedFile_ = files_.Identity(output->File());
        // Only a file joined whole gives the new file its name.
        output->Publish();
    } catch (const std::exception& failure) {
        throw NotJoined(NotJoinedText(failure, sourcePath, "es gibt noch keine neue Datei"));
    }
    output_ = std::move(output);
    permissions_ = permissions;
    joined_ = {path, name};
    ++karteiZahl_;
}

void CardJoiner::JoinLater(const std::string& sourcePath)
{
    // Another program's file at the name is never rebuilt from the state
    // held open here, nor is a file it removed brought back.
    if (files_.IdentityOf(joined_.path) != joinedFile_)
        throw CardFileRefused(
            "Die neue Datei " + Quoted(joined_.name)
            + " wurde inzwischen von einem anderen Programm ersetzt oder entfernt; die Datei "
            + Quoted(sourcePath) + " wurde nicht angefügt, und es wird nichts mehr an sie angefügt");
    CardSource source(files_, sourcePath);
    const std::uint16_t anzahl
        = CheckedRecordCount(files_, source.File(), kCardSize, EmptySource::Refused, {});
    const std::uint32_t before = output_->Records();
    const std::uint64_t joined = std::uint64_t{before} + anzahl - 1;
    if (joined > kMaxRecords)
        throw CardFileRefused(TooManyText(sourcePath, joined_.name, joined));
    if (anzahl == 1) { // a header card alone adds nothing
        source.Close();
        ++karteiZahl_;
        return;
    }

    try {
        // The name holds the joined file as it was until the new one is whole.
        auto next = std::make_unique<CardOutput>(files_, joined_.path, ExistingOutput::Replace, permissions_);
        next->CopyFrom(output_->File(), before);
        cards_.ReadCardByPosition(source, 0); // the header card only gives the count
        AppendCards(source, anzahl, *next);
        source.Close();
        const FileIdentity nextFile = files_.Identity(next->File());
        next->Publish();
        joinedFile_ = nextFile;
        output_ = std::move(next);
    } catch (const std::exception& failure) {
        throw NotJoined(
            NotJoinedText(failure, sourcePath, "die neue Datei " + Quoted(joined_.name) + " ist wie vorher"));
    }
    ++karteiZahl_;
}

ToolOutcome CardJoiner::JoinAtOnce(const std::vector<std::string>& sourcePaths, const OutputFolder& folder,
                                   const std::function<void(const std::exception&)>& leftOut,
                                   std::vector<std::string>& joined)
{
    struct Opened {
        std::unique_ptr<CardSource> source;
        std::uint16_t anzahl;
    };
    const std::string name = ZielName(sourcePaths.front(), ".vkc");
    const std::string path = folder.PathOf(name);
    std::vector<Opened> opened;
    std::uint64_t records = 0;
    for (const std::string& sourcePath : sourcePaths) {
        try {
            auto source = std::make_unique<CardSource>(files_, sourcePath);
            const std::uint16_t anzahl
                = CheckedRecordCount(files_, source->File(), kCardSize, EmptySource::Refused, {path});
            const std::uint64_t after = opened.empty() ? anzahl : records + anzahl - 1;
            if (after > kMaxRecords)
                throw CardFileRefused(TooManyText(sourcePath, name, after));
            records = after;
            opened.push_back({std::move(source), anzahl});
        } catch (const std::exception& failure) {
            leftOut(failure);
            if (opened.empty())
                return {};
        }
    }

    CardOutput output(files_, path, existing_, opened.front().source->File().permissions);
    // A file is read whole before its cards go out, so that one failing
    // part-way leaves nothing of it in the new file: into one buffer, as
    // large as the largest file, in one read, and out in one write.
    std::vector<TKarte> cards;
    std::size_t largest = 0;
    for (const Opened& each : opened)
        largest = std::max<std::size_t>(largest, each.anzahl);
    ReserveInLargePages(cards, largest);
    for (Opened& each : opened) {
        const bool first = &each == &opened.front();
        const std::uint16_t from = first ? 0 : 1;
        cards.resize(each.anzahl - from);
        try {
            each.source->ReadAll(from, cards);
            each.source->Close();
        } catch (const std::exception& failure) {
            leftOut(NotJoined(
                NotJoinedText(failure, each.source->Name(),
                              first ? "ohne sie wird nichts verbunden" : "die anderen werden verbunden")));
            if (first)
                return {};
            continue;
        }
        // Each card is numbered with the place it takes, the first file's
        // header card with 0.
        const std::uint32_t position = output.Records();
        for (std::size_t k = 0; k < cards.size(); ++k)
            cards[k].SetNummer(static_cast<std::uint16_t>(position + k));
        output.PutAll(position, cards);
        if (progress_)
            for (std::uint32_t k = 0; k < cards.size(); ++k)
                progress_->CardDone(position + k);
        joined.push_back(each.source->Name());
    }
    output.Publish();
    ToolOutcome done;
    done.written.push_back({path, name, output.Records()});
    output.Close();
    return done;
}

void CardJoiner::AppendCards(CardSource& source, std::uint16_t anzahl, CardOutput& output)
{
    for (std::uint32_t k = 1; k < anzahl; ++k) {
        // By position: a card that carries 0 is appended too and never
        // overwrites the header card.
        cards_.ReadCardByPosition(source, static_cast<std::uint16_t>(k));
        if (progress_)
            progress_->CardDone(k);
        cards_.HaengeKarteAn(output);
    }
}
