// The card editor under random edits, undos, redos and saves, against a
// plain reference: whole states kept for undo, cards followed by a tag to
// know which moved, and `kartei pruefen`'s checks on every file saved from a
// well-formed one.

#include "charset/windows_1252.h"
#include "check.h"
#include "edit/edited_file.h"
#include "fuzz_folder.h"
#include "testing/temp_dir.h"
#include "text/card_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Text typed or replaced: pieces that make lines, long lines, characters
// Windows-1252 has (ä, €) and one it lacks (ł).
std::string Text(Input& in, std::size_t most)
{
    static const char* const kPieces[]
        = {"a", "A", "x", "ä", "Ä", "\n", "€", "ł", "xxxxxxxxxxxxxxxxxxxx", "\r\n", "␊"};
    std::string text;
    const std::size_t count = in.Byte() % (most + 1);
    for (std::size_t k = 0; k < count; ++k)
        text += kPieces[in.Byte() % std::size(kPieces)];
    return text;
}

std::vector<std::size_t> Places(Input& in, std::size_t size)
{
    std::vector<std::size_t> places;
    const std::size_t count = 1 + in.Byte() % 3;
    for (std::size_t k = 0; k < count; ++k)
        places.push_back(in.Byte() % (size + 1)); // now and then one past the end
    return places;
}

// One state of the reference: the records and a tag for each card.
struct State {
    std::vector<TKarte> records;
    std::vector<int> tags;
    friend bool operator==(const State& a, const State& b)
    {
        return a.records.size() == b.records.size()
               && std::memcmp(a.records.data(), b.records.data(), a.records.size() * sizeof(TKarte)) == 0;
    }
};

// Numbers every card that stands at another place than in before by its place.
void NumberMoved(const State& before, State& after)
{
    for (std::size_t p = 0; p < after.tags.size(); ++p) {
        const auto was = std::find(before.tags.begin(), before.tags.end(), after.tags[p]);
        if (was == before.tags.end() || static_cast<std::size_t>(was - before.tags.begin()) != p)
            after.records[p].SetNummer(static_cast<std::uint16_t>(p));
    }
}

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

struct Reference {
    std::vector<State> history; // history[done] is the state now
    std::size_t done = 0;
    std::size_t saved = 0;
    bool typing = false; // the last change was typing into typingPlace/typingSide
    std::size_t typingPlace = 0;
    Side typingSide = Side::Vorn;
    int nextTag = 1000000;

    State& Now() { return history[done]; }
    void Push(State state)
    {
        history.resize(done + 1);
        if (saved > done)
            saved = kNever;
        history.push_back(std::move(state));
        ++done;
        typing = false;
    }
};

char Small(char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c + 32);
    if (c == '\xC4')
        return '\xE4';
    return c;
}

// The reference's replace on Windows-1252 lines; none when a line would be too long.
std::optional<State> Replaced(const State& state, const std::string& find, const std::string& replace,
                              bool ignoreCase, bool vorn, bool hinten, bool* any)
{
    State after = state;
    const auto same = [&](char a, char b) { return ignoreCase ? Small(a) == Small(b) : a == b; };
    for (std::size_t p = 1; p < after.records.size(); ++p) {
        for (TSeite* side :
             {vorn ? &after.records[p].Vorn : nullptr, hinten ? &after.records[p].Hinten : nullptr}) {
            if (side == nullptr)
                continue;
            for (CardLine& line : side->Zeile) {
                const std::string text = line.Text();
                std::string result;
                bool hit = false;
                for (std::size_t i = 0; i < text.size();) {
                    if (i + find.size() <= text.size()
                        && std::equal(find.begin(), find.end(), text.begin() + static_cast<std::ptrdiff_t>(i),
                                      same)) {
                        result += replace;
                        i += find.size();
                        hit = true;
                    } else {
                        result += text[i++];
                    }
                }
                if (!hit)
                    continue;
                if (result.size() > 60)
                    return std::nullopt;
                line.SetText(result);
                *any = true;
            }
        }
    }
    return after;
}

// A card file from the input: a few records with every byte set, the lines
// short and the numbers their places when it is to be well-formed.
std::string StartFile(Input& in, bool* wellFormed)
{
    const std::size_t records = 1 + in.Byte() % 8;
    *wellFormed = in.Byte() % 4 != 0;
    std::string bytes;
    for (std::size_t p = 0; p < records; ++p) {
        TKarte karte;
        auto* raw = reinterpret_cast<std::uint8_t*>(&karte);
        const std::uint8_t seed = in.Byte();
        for (std::size_t i = 0; i < sizeof karte; ++i)
            raw[i] = static_cast<std::uint8_t>(seed + i * 13);
        for (TSeite* side : {&karte.Vorn, &karte.Hinten})
            for (std::size_t k = 0; k < 6; ++k)
                if (*wellFormed || k % 2 == 0)
                    side->Zeile[k].length
                        = static_cast<std::uint8_t>((seed + k) % 5 == 0 ? 0 : (seed + k) % 9);
        if (*wellFormed) {
            karte.SetNummer(static_cast<std::uint16_t>(p));
            karte.Gedreht = seed % 2;
        }
        bytes.append(reinterpret_cast<const char*>(&karte), sizeof karte);
    }
    if (in.Byte() % 8 == 0)
        bytes += "rest";
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterEmptyFolder();
    Input in(data, size);
    bool wellFormed = false;
    const std::string start = StartFile(in, &wellFormed);
    WriteBytes("X.vk", start);
    const std::size_t whole = start.size() / kCardSize * kCardSize;
    const std::string rest = start.substr(whole);

    EditedFile file = EditedFile::Open(SystemFiles(), "X.vk");
    EditedCards& cards = file.Cards();
    Reference ref;
    State first;
    first.records.resize(whole / kCardSize);
    std::memcpy(first.records.data(), start.data(), whole);
    for (std::size_t p = 0; p < first.records.size(); ++p)
        first.tags.push_back(static_cast<int>(p));
    ref.history.push_back(first);

    for (int step = 0; step < 64 && !in.Empty(); ++step) {
        const std::size_t size = ref.Now().records.size();
        const std::uint8_t op = in.Byte() % 10;
        if (op == 0 || op == 1) { // typing
            const std::size_t place = in.Byte() % size;
            const Side side = in.Byte() % 2 ? Side::Hinten : Side::Vorn;
            const std::string text = Text(in, 8);
            bool refused = false;
            try {
                cards.SetSide(place, side, text);
            } catch (const EditRefused&) {
                refused = true;
            }
            Require(refused == SideTextRefusal(text).has_value(),
                    "text is refused exactly when it breaks a rule");
            if (refused)
                continue;
            State after = ref.Now();
            TSeite& changed = SideOf(after.records[place], side);
            changed = SideFromText(changed, text);
            if (ref.typing && ref.typingPlace == place && ref.typingSide == side) {
                if (ref.saved == ref.done)
                    ref.saved = kNever;
                if (after == ref.history[ref.done - 1]) { // typed back: no edit
                    ref.history.resize(ref.done);
                    --ref.done;
                    ref.typing = false;
                } else {
                    ref.Now() = after;
                }
            } else if (!(after == ref.Now())) {
                ref.Push(after);
                ref.typing = true;
                ref.typingPlace = place;
                ref.typingSide = side;
            }
        } else if (op == 2) {
            cards.EndTyping();
            ref.typing = false;
        } else if (op == 3) { // insert
            const std::size_t place = in.Byte() % (size + 1);
            const std::size_t count = 1 + in.Byte() % 3;
            bool refused = false;
            try {
                cards.Insert(place, count);
            } catch (const EditRefused&) {
                refused = true;
            }
            Require(refused == (place == 0), "an insert is refused only before the header card");
            if (refused)
                continue;
            State after = ref.Now();
            TKarte blank;
            std::memset(&blank, 0, sizeof blank);
            after.records.insert(after.records.begin() + static_cast<std::ptrdiff_t>(place), count, blank);
            for (std::size_t k = 0; k < count; ++k)
                after.tags.insert(after.tags.begin() + static_cast<std::ptrdiff_t>(place + k), ref.nextTag++);
            NumberMoved(ref.Now(), after);
            ref.Push(after);
        } else if (op == 4) { // remove
            const std::vector<std::size_t> places = Places(in, size);
            const std::set<std::size_t> unique(places.begin(), places.end());
            bool refused = false;
            try {
                cards.Remove(places);
            } catch (const EditRefused&) {
                refused = true;
            }
            Require(refused == unique.contains(0), "a remove is refused for the header card only");
            if (refused || *unique.rbegin() >= size)
                continue;
            State after;
            for (std::size_t p = 0; p < size; ++p)
                if (!unique.contains(p)) {
                    after.records.push_back(ref.Now().records[p]);
                    after.tags.push_back(ref.Now().tags[p]);
                }
            NumberMoved(ref.Now(), after);
            ref.Push(after);
        } else if (op == 5) { // move
            const std::vector<std::size_t> places = Places(in, size);
            const int by = in.Byte() % 2 ? 1 : -1;
            cards.Move(places, by);
            const std::set<std::size_t> unique(places.begin(), places.end());
            if (unique.contains(0) || *unique.rbegin() >= size || (by < 0 && *unique.begin() == 1)
                || (by > 0 && *unique.rbegin() == size - 1))
                continue;
            State after = ref.Now();
            const std::vector<std::size_t> order(unique.begin(), unique.end());
            for (std::size_t k = 0; k < order.size(); ++k) {
                const std::size_t p = by < 0 ? order[k] : order[order.size() - 1 - k];
                const std::size_t q = by < 0 ? p - 1 : p + 1;
                std::swap(after.records[p], after.records[q]);
                std::swap(after.tags[p], after.tags[q]);
            }
            NumberMoved(ref.Now(), after);
            ref.Push(after);
        } else if (op == 6) {
            cards.Undo();
            ref.typing = false;
            if (ref.done > 0)
                --ref.done;
        } else if (op == 7) {
            cards.Redo();
            ref.typing = false;
            if (ref.done + 1 < ref.history.size())
                ++ref.done;
        } else if (op == 8) { // replace
            static const char* const kFind[] = {"", "a", "A", "x", "ä", "xx", "aä"};
            static const char* const kReplace[] = {"", "b", "xxxxxxxxxxxxxxxxxxxx", "ł", "Ä"};
            const std::string find = kFind[in.Byte() % std::size(kFind)];
            const std::string replace = kReplace[in.Byte() % std::size(kReplace)];
            const std::uint8_t how = in.Byte();
            const ReplaceText::Request request{find, replace, (how & 1) != 0, (how & 2) == 0, (how & 4) == 0};
            bool refused = false;
            EditEffect effect;
            const ReplaceText* done = nullptr;
            try {
                done = cards.Replace(request, &effect);
            } catch (const EditRefused&) {
                refused = true;
            }
            const auto bytes = [](const std::string& utf8) { return EncodeWindows1252(utf8); };
            bool any = false;
            std::optional<State> after;
            if (!find.empty() && bytes(replace))
                after = Replaced(ref.Now(), *bytes(find), *bytes(replace), request.ignoreCase, request.vorn,
                                 request.hinten, &any);
            Require(refused == !after.has_value(),
                    "a replace is refused exactly when a result breaks a rule");
            Require(refused || (done != nullptr) == any, "a replace that finds something is an edit");
            if (after && any)
                ref.Push(*after);
        } else { // save
            file.Save(SystemFiles());
            ref.saved = ref.done;
            const std::optional<std::string> saved = FileBytes("X.vk");
            Require(saved && saved->size() == ref.Now().records.size() * kCardSize + rest.size()
                        && std::memcmp(saved->data(), ref.Now().records.data(), saved->size() - rest.size())
                               == 0
                        && saved->ends_with(rest),
                    "the saved file holds the records and the rest");
            Require(file.OnDisk(SystemFiles()) == DiskState::AsStamped, "a saved file is as its stamp says");
            if (wellFormed) {
                CardFile check;
                check.records = ref.Now().records;
                check.rest = rest.size();
                Require(CheckCardFile(check).size() == (rest.empty() ? 0u : 1u),
                        "a well-formed file stays well-formed");
            }
            Require(FolderNames() == std::set<std::string>{"X.vk"}, "a save leaves no other file");
        }
        Require(ref.Now() == State{cards.Records(), {}}, "the records are the reference's");
        Require(cards.Modified() == (ref.saved != ref.done), "modified exactly when not as saved");
        Require(cards.CanUndo() == (ref.done > 0) && cards.CanRedo() == (ref.done + 1 < ref.history.size()),
                "undo and redo as the reference has them");
    }
    while (cards.CanUndo())
        cards.Undo();
    Require(ref.history[0] == State{cards.Records(), {}}, "undoing every edit gives the file's records back");
    return 0;
}
