#include "edit/card_edits.h"

#include <algorithm>
#include <cstring>
#include <numeric>

TKarte BlankCard()
{
    TKarte karte;
    std::memset(&karte, 0, sizeof karte);
    return karte;
}

SideEdit::SideEdit(std::size_t place, Side side, const TSeite& before, const TSeite& after)
    : place_(place), side_(side), before_(before), after_(after)
{
}

EditEffect SideEdit::Do(std::vector<TKarte>& records)
{
    SideOf(records[place_], side_) = after_;
    return {.changed = {place_}, .selected = {place_}};
}

EditEffect SideEdit::Undo(std::vector<TKarte>& records)
{
    SideOf(records[place_], side_) = before_;
    return {.changed = {place_}, .selected = {place_}};
}

std::string SideEdit::Name() const
{
    return side_ == Side::Vorn ? "Vorderseite ändern" : "Rückseite ändern";
}

bool SideEdit::Extend(const TSeite& after)
{
    after_ = after;
    return std::memcmp(&after_, &before_, sizeof after_) == 0;
}

InsertCards::InsertCards(std::size_t place, std::vector<TKarte> cards)
    : place_(place), cards_(std::move(cards))
{
}

EditEffect InsertCards::Do(std::vector<TKarte>& records)
{
    numbers_.Keep(records, place_, records.size());
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(place_), cards_.begin(), cards_.end());
    NumberByPlace(records, place_, records.size());
    std::vector<std::size_t> selected(cards_.size());
    std::iota(selected.begin(), selected.end(), place_);
    return {.changed = {}, .reordered = true, .from = place_, .selected = std::move(selected)};
}

EditEffect InsertCards::Undo(std::vector<TKarte>& records)
{
    const auto first = records.begin() + static_cast<std::ptrdiff_t>(place_);
    records.erase(first, first + static_cast<std::ptrdiff_t>(cards_.size()));
    numbers_.Restore(records, place_, records.size());
    return {
        .changed = {}, .reordered = true, .from = place_, .selected = {std::min(place_, records.size() - 1)}};
}

std::string InsertCards::Name() const
{
    return cards_.size() == 1 ? "Karte einfügen" : "Karten einfügen";
}

RemoveCards::RemoveCards(std::vector<std::size_t> places) : places_(std::move(places)) {}

EditEffect RemoveCards::Do(std::vector<TKarte>& records)
{
    const std::size_t from = places_.front();
    numbers_.Keep(records, from, records.size());
    removed_.clear();
    removed_.reserve(places_.size());
    // One pass: every card from the first removed on closes up.
    std::size_t to = from;
    std::size_t next = 0;
    for (std::size_t p = from; p < records.size(); ++p) {
        if (next < places_.size() && places_[next] == p) {
            removed_.push_back(records[p]);
            ++next;
        } else {
            records[to++] = records[p];
        }
    }
    records.resize(to);
    NumberByPlace(records, from, records.size());
    return {.changed = {}, .reordered = true, .from = from, .selected = {std::min(from, records.size() - 1)}};
}

EditEffect RemoveCards::Undo(std::vector<TKarte>& records)
{
    const std::size_t from = places_.front();
    const std::size_t size = records.size() + removed_.size();
    records.resize(size);
    // From the back, so that no card is overwritten before it has moved.
    std::size_t source = size - removed_.size();
    std::size_t next = places_.size();
    for (std::size_t p = size; p-- > from;) {
        if (next > 0 && places_[next - 1] == p)
            records[p] = removed_[--next];
        else
            records[p] = records[--source];
    }
    numbers_.Restore(records, from, records.size());
    for (std::size_t k = 0; k < places_.size(); ++k) // their own bytes, whatever their numbers
        records[places_[k]] = removed_[k];
    return {.changed = {}, .reordered = true, .from = from, .selected = places_};
}

std::string RemoveCards::Name() const
{
    return places_.size() == 1 ? "Karte löschen" : "Karten löschen";
}

MoveCards::MoveCards(std::vector<std::size_t> places, int step) : places_(std::move(places)), step_(step) {}

std::vector<std::size_t> MoveCards::Moved(std::vector<TKarte>& records,
                                          const std::vector<std::size_t>& places, int step)
{
    // Each card changes places with its neighbour in the direction of the
    // step, the nearest to that end first, so that a run moves as a whole.
    std::vector<std::size_t> now(places.size());
    const auto swapAt = [&](std::size_t k) {
        const std::size_t p = places[k];
        const std::size_t q = step < 0 ? p - 1 : p + 1;
        std::swap(records[p], records[q]);
        records[p].SetNummer(static_cast<std::uint16_t>(p));
        records[q].SetNummer(static_cast<std::uint16_t>(q));
        now[k] = q;
    };
    if (step < 0)
        for (std::size_t k = 0; k < places.size(); ++k)
            swapAt(k);
    else
        for (std::size_t k = places.size(); k-- > 0;)
            swapAt(k);
    return now;
}

EditEffect MoveCards::Do(std::vector<TKarte>& records)
{
    const std::size_t from = step_ < 0 ? places_.front() - 1 : places_.front();
    const std::size_t to = step_ < 0 ? places_.back() + 1 : places_.back() + 2;
    numbers_.Keep(records, from, to);
    return {.changed = {}, .reordered = true, .from = from, .selected = Moved(records, places_, step_)};
}

EditEffect MoveCards::Undo(std::vector<TKarte>& records)
{
    std::vector<std::size_t> now(places_);
    for (std::size_t& p : now)
        p = step_ < 0 ? p - 1 : p + 1;
    Moved(records, now, -step_);
    const std::size_t from = step_ < 0 ? places_.front() - 1 : places_.front();
    const std::size_t to = step_ < 0 ? places_.back() + 1 : places_.back() + 2;
    numbers_.Restore(records, from, to);
    return {.changed = {}, .reordered = true, .from = from, .selected = places_};
}

std::string MoveCards::Name() const
{
    return places_.size() == 1 ? "Karte verschieben" : "Karten verschieben";
}

namespace {

// A Windows-1252 byte in small letters: the capitals of the character set,
// A to Z, À to Þ (× aside), Š, Œ, Ž and Ÿ, each to its small letter.
char Small(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<char>(byte + 0x20);
    if (byte == 0x8A || byte == 0x8C || byte == 0x8E)
        return static_cast<char>(byte + 0x10);
    if (byte == 0x9F)
        return static_cast<char>(0xFF);
    return c;
}

std::string Folded(std::string text, bool ignoreCase)
{
    if (ignoreCase)
        std::transform(text.begin(), text.end(), text.begin(), Small);
    return text;
}

} // namespace

ReplaceText::ReplaceText(const std::vector<TKarte>& records, const Request& request)
    : find_(Folded(LineBytes(request.find), request.ignoreCase)),
      replace_(LineBytes(request.replace)),
      ignoreCase_(request.ignoreCase)
{
    if (find_.empty())
        throw EditRefused("Es fehlt der Text, der ersetzt werden soll");
    for (std::size_t p = 1; p < records.size(); ++p) {
        bool changed = false;
        for (const Side side : {Side::Vorn, Side::Hinten}) {
            if (!(side == Side::Vorn ? request.vorn : request.hinten))
                continue;
            std::size_t hits = 0;
            try {
                Replaced(SideOf(records[p], side), &hits);
            } catch (const EditRefused& refused) {
                throw EditRefused("Karte an Stelle " + std::to_string(p) + ": " + refused.what());
            }
            if (hits > 0) {
                changes_.push_back({p, side, SideOf(records[p], side)});
                hits_ += hits;
                changed = true;
            }
        }
        cards_ += changed ? 1 : 0;
    }
}

TSeite ReplaceText::Replaced(const TSeite& before, std::size_t* hits) const
{
    TSeite side = before;
    for (std::size_t k = 0; k < side.Zeile.size(); ++k) {
        CardLine& line = side.Zeile[k];
        const std::string bytes = line.Text();
        const std::string folded = Folded(bytes, ignoreCase_);
        std::string result;
        std::size_t done = 0;
        std::size_t found = 0;
        for (std::size_t at = folded.find(find_); at != std::string::npos; at = folded.find(find_, done)) {
            result += bytes.substr(done, at - done) + replace_;
            done = at + find_.size();
            ++found;
        }
        if (found == 0)
            continue;
        result += bytes.substr(done);
        if (result.size() > line.chars.size())
            throw EditRefused("die " + std::to_string(k + 1) + ". Zeile hätte "
                              + std::to_string(result.size()) + " Zeichen; eine Zeile hat höchstens 60");
        line.SetText(result);
        *hits += found;
    }
    return side;
}

EditEffect ReplaceText::Do(std::vector<TKarte>& records)
{
    EditEffect effect;
    for (const Change& change : changes_) {
        std::size_t hits = 0;
        SideOf(records[change.place], change.side) = Replaced(change.before, &hits);
        if (effect.changed.empty() || effect.changed.back() != change.place)
            effect.changed.push_back(change.place);
    }
    effect.selected = effect.changed;
    return effect;
}

EditEffect ReplaceText::Undo(std::vector<TKarte>& records)
{
    EditEffect effect;
    for (const Change& change : changes_) {
        SideOf(records[change.place], change.side) = change.before;
        if (effect.changed.empty() || effect.changed.back() != change.place)
            effect.changed.push_back(change.place);
    }
    effect.selected = effect.changed;
    return effect;
}

std::string ReplaceText::Name() const
{
    return "Ersetzen";
}
