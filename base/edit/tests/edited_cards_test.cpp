/*
 * Tests the editing of cards in memory: structural edits, typing into a side, replacing text, and
 * the undo history behind them. The tests build well-formed records, apply edits and compare the
 * records byte for byte, since undo has to bring back even bytes that no text shows. Place 0 is
 * the header card, so NumberedCards(5) gives six records and the first card is at place 1.
 * Expected places count in the file after the edit, while the places handed to an edit count in
 * the file before it.
 */
#include "edit/edited_cards.h"

#include "testing/card_files.h"
#include "text/card_checks.h"
#include "text/card_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The first front line of each record, the header card included, so that an index in the result is
// a place in the file.
std::vector<std::string> Fronts(const EditedCards& cards)
{
    std::vector<std::string> fronts;
    for (const TKarte& karte : cards.Records())
        fronts.push_back(LineText(karte.Vorn.Zeile[0]));
    return fronts;
}

// Runs the file checks on the records alone, without the bytes behind them; an empty result means
// the records are well-formed, numbers included.
std::vector<Finding> Findings(const EditedCards& cards)
{
    CardFile file;
    file.records = cards.Records();
    return CheckCardFile(file);
}

// Each structural edit on a well-formed file of five cards: what it leaves,
// that the file stays well-formed, and that undo gives every byte back and
// redo the same result again.
TEST(EditedCards, InsertRemoveAndMoveNumberByPlaceAndUndoGivesEveryByteBack)
{
    struct Case {
        const char* name;
        std::function<EditEffect(EditedCards&)> edit;
        std::vector<std::string> fronts; // the first line of each front afterwards
        // The places selected after the edit: new or moved cards at their new places. After a
        // removal it is the place of the first removed card, or the new last place when that one
        // is gone, as 4 is after removing 5.
        std::vector<std::size_t> selected;
    };
    const Case cases[] = {
        {"insert after the header card",
         [](EditedCards& c) { return c.Insert(1); },
         {"vorn 0/0", "", "vorn 1/0", "vorn 2/0", "vorn 3/0", "vorn 4/0", "vorn 5/0"},
         {1}},
        {"insert at the end",
         [](EditedCards& c) { return c.Insert(6, 2); },
         {"vorn 0/0", "vorn 1/0", "vorn 2/0", "vorn 3/0", "vorn 4/0", "vorn 5/0", "", ""},
         {6, 7}},
        {"remove two apart",
         [](EditedCards& c) {
             // Both places mean the file before the edit, and their order does not matter. Cards 2
             // and 4 go, and the selection is 2, where the old card 3 now stands.
             return c.Remove({4, 2});
         },
         {"vorn 0/0", "vorn 1/0", "vorn 3/0", "vorn 5/0"},
         {2}},
        {"remove the last",
         [](EditedCards& c) { return c.Remove({5}); },
         {"vorn 0/0", "vorn 1/0", "vorn 2/0", "vorn 3/0", "vorn 4/0"},
         {5 - 1}},
        {"move a run up",
         [](EditedCards& c) {
             // The run steps over the card at place 2, which drops behind it to place 4, and the
             // selection follows the run to 2 and 3.
             return c.Move({3, 4}, -1);
         },
         {"vorn 0/0", "vorn 1/0", "vorn 3/0", "vorn 4/0", "vorn 2/0", "vorn 5/0"},
         {2, 3}},
        {"move two apart down",
         [](EditedCards& c) {
             // Each selected card changes places with the one below it, 1 with 2 and 3 with 4, so
             // the selection ends at 2 and 4.
             return c.Move({1, 3}, +1);
         },
         {"vorn 0/0", "vorn 2/0", "vorn 1/0", "vorn 4/0", "vorn 3/0", "vorn 5/0"},
         {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TKarte> records = NumberedCards(5);
        EditedCards cards(records, "rest");
        const EditEffect effect = c.edit(cards);
        EXPECT_TRUE(effect.reordered);
        EXPECT_EQ(effect.selected, c.selected);
        EXPECT_EQ(Fronts(cards), c.fronts);
        EXPECT_TRUE(Findings(cards).empty());
        EXPECT_TRUE(cards.Modified());
        // Kept as bytes before the undo, so that the redo can be held against exactly this result.
        const std::string edited = CardFileBytes(cards.Records());

        cards.Undo();
        EXPECT_EQ(CardFileBytes(cards.Records()), CardFileBytes(records));
        EXPECT_FALSE(cards.Modified());
        cards.Redo();
        EXPECT_EQ(CardFileBytes(cards.Records()), edited);
        EXPECT_EQ(cards.Rest(), "rest");
    }
}

// Follows cards through two edits in a row and separates what may change, the number, from what
// may not, the other bytes of the record.
TEST(EditedCards, CardsThatStayInPlaceKeepTheirBytesAndNewOnesAreBlank)
{
    const std::vector<TKarte> records = NumberedCards(4);
    EditedCards cards(records);
    cards.Move({3}, +1);
    cards.Insert(2);
    // The card before the new one is untouched; the moved ones differ only in
    // their number bytes, the new one is zero but its number.
    const auto& now = cards.Records();
    EXPECT_EQ(CardFileBytes({now[0], now[1]}), CardFileBytes({records[0], records[1]}));
    TKarte blank = BlankCard();
    blank.SetNummer(2);
    EXPECT_EQ(CardFileBytes({now[2]}), CardFileBytes({blank}));
    // Pairs of the place now and the place at the start. The move turns 0 1 2 3 4 into 0 1 2 4 3,
    // and the insert at 2 makes 0 1 new 2 4 3. The old card 4 is at place 4 again and so has its
    // old number back.
    for (const auto& [place, from] : {std::pair{3, 2}, {4, 4}, {5, 3}}) {
        TKarte expected = records[from];
        expected.SetNummer(static_cast<std::uint16_t>(place));
        EXPECT_EQ(CardFileBytes({now[place]}), CardFileBytes({expected})) << place;
    }
}

// Shows that an edit renumbers just the places it touches, and that undo restores the numbers that
// were there rather than counting them anew.
TEST(EditedCards, NumbersThatAreNotTheirPlacesComeBackOnUndo)
{
    std::vector<TKarte> records = NumberedCards(6);
    records[2].SetNummer(9); // not its place
    records[5].SetNummer(9); // twice
    records[6].SetNummer(0); // a card that the tools would take for a header card
    EditedCards cards(records);
    cards.Move({4}, +1); // 5 goes to 4 and takes 4; 2 and 6 stay as they were
    EXPECT_EQ(cards.Records()[4].Nummer(), 4);
    EXPECT_EQ(cards.Records()[2].Nummer(), 9);
    EXPECT_EQ(cards.Records()[6].Nummer(), 0);
    cards.Remove({1});
    cards.Insert(3, 3);
    // Removing place 1 shifts every record behind it, so the odd numbers 9 and 0 give way to
    // places. Seven records less one plus three are nine, numbered 0 to 8.
    for (std::size_t p = 0; p < cards.Size(); ++p)
        EXPECT_EQ(cards.Records()[p].Nummer(), p);
    while (cards.CanUndo())
        cards.Undo();
    EXPECT_EQ(CardFileBytes(cards.Records()), CardFileBytes(records));
}

TEST(EditedCards, WhatTheFileCannotHoldIsRefusedAndChangesNothing)
{
    EditedCards cards(NumberedCards(2));
    const std::string before = CardFileBytes(cards.Records());
    // One edit for each limit. The file has three records, so kMaxEditedRecords - 2 more would be
    // one too many. The side text has seven lines, and "vorn 1/0" with 60 letters for "vorn" would
    // grow to 64 characters.
    const std::function<void()> refused[] = {
        [&] {
            // The header card in the selection refuses the whole removal; card 1 must not be
            // removed either.
            cards.Remove({0, 1});
        },
        [&] { cards.Insert(0); },
        [&] { cards.Insert(1, kMaxEditedRecords - 2); },
        [&] { cards.SetSide(1, Side::Hinten, "zu\nviele\nZeilen\nfür\neine\nSeite\n!"); },
        [&] { cards.SetSide(1, Side::Vorn, "Zeichen ohne Byte: ✓"); },
        [&] { cards.Replace({.find = "vorn", .replace = std::string(60, 'x')}, nullptr); },
    };
    for (const auto& edit : refused)
        EXPECT_THROW(edit(), EditRefused);
    EXPECT_EQ(CardFileBytes(cards.Records()), before);
    EXPECT_FALSE(cards.CanUndo());
    // Moves at the ends are no edits at all.
    EXPECT_FALSE(cards.Move({1}, -1).reordered);
    EXPECT_FALSE(cards.Move({2}, +1).reordered);
    EXPECT_FALSE(cards.CanUndo());
    // Exactly at the limit: three records and kMaxEditedRecords - 3 new ones are allowed.
    EXPECT_NO_THROW(cards.Insert(3, kMaxEditedRecords - 3));
}

// Successive texts for the same side join into one edit until another side is typed into or
// EndTyping is called. The calls here leave four edits: "Käse", "cheese", "Käse\nder" and
// "Käse\ndie", and the four undos take them back in turn.
TEST(EditedCards, TypingIntoOneSideIsOneEditUntilItEnds)
{
    EditedCards cards(NumberedCards(2));
    const std::string opened = CardFileBytes(cards.Records());
    for (const char* text : {"K", "Kä", "Käs", "Käse"})
        EXPECT_EQ(cards.SetSide(1, Side::Vorn, text).changed, std::vector<std::size_t>{1});
    cards.SetSide(1, Side::Hinten, "cheese");
    cards.SetSide(1, Side::Vorn, "Käse\nder");
    cards.EndTyping();
    // Same card and side as the edit before; without EndTyping this would have joined it, and the
    // first undo would skip past "der".
    cards.SetSide(1, Side::Vorn, "Käse\ndie");
    EXPECT_EQ(cards.UndoName(), "Vorderseite ändern");

    cards.Undo();
    EXPECT_EQ(LineText(cards.Records()[1].Vorn.Zeile[1]), "der");
    cards.Undo();
    EXPECT_EQ(LineText(cards.Records()[1].Vorn.Zeile[0]), "Käse");
    EXPECT_EQ(LineText(cards.Records()[1].Vorn.Zeile[1]), ""); // the side is the text typed
    cards.Undo();
    EXPECT_EQ(LineText(cards.Records()[1].Hinten.Zeile[0]), "hinten 1/0");
    cards.Undo();
    EXPECT_EQ(CardFileBytes(cards.Records()), opened);
    EXPECT_FALSE(cards.Modified());

    // Typed back to where it began: no edit is left.
    cards.SetSide(2, Side::Vorn, "x");
    cards.SetSide(2, Side::Vorn, EditableSideText(NumberedCards(2)[2].Vorn));
    EXPECT_FALSE(cards.CanUndo());
    EXPECT_FALSE(cards.Modified());
}

// Modified compares the present position in the history with the saved one, not the bytes. It is
// therefore false again whenever undo or redo leads back to the saved position.
TEST(EditedCards, ModifiedFollowsTheSavedStateThroughUndoRedoAndNewEdits)
{
    EditedCards cards(NumberedCards(3));
    cards.Insert(1);
    cards.MarkSaved();
    EXPECT_FALSE(cards.Modified());
    cards.Undo();
    EXPECT_TRUE(cards.Modified());
    cards.Redo();
    EXPECT_FALSE(cards.Modified());
    cards.SetSide(1, Side::Vorn, "a");
    cards.SetSide(1, Side::Vorn, "ab"); // goes on in the same edit
    // One undo takes back both "a" and "ab" and lands on the saved state after the insert.
    cards.Undo();
    EXPECT_FALSE(cards.Modified());
    cards.Undo();
    cards.Remove({2}); // the saved state is gone from the history for good
    EXPECT_TRUE(cards.Modified());
    EXPECT_FALSE(cards.CanRedo());
    cards.Undo();
    // The records are those that were opened, yet the file was last saved with the inserted card,
    // so they still count as modified.
    EXPECT_TRUE(cards.Modified());
}

TEST(EditedCards, ReplaceChangesTheCardsLinesAsOneEdit)
{
    // The texts are Windows-1252 bytes. The last e of the street is written as \x65, because a
    // plain e would be read as a further hex digit of the escape before it.
    std::vector<TKarte> records
        = {TextCard(0, {"Deutsch"}, {"Englisch"}), TextCard(1, {"der K\xE4se"}, {"cheese"}),
           TextCard(2, {"DER K\xC4SEKUCHEN", "der"}, {"cheesecake"}),
           TextCard(3, {"die Stra\xDF\x65"}, {"street"})};
    for (TKarte& karte : records)
        for (TSeite* side : {&karte.Vorn, &karte.Hinten})
            for (CardLine& line : side->Zeile)
                for (std::size_t k = line.length; k < 60; ++k)
                    line.chars[k] = '#'; // bytes behind the text that stay
    EditedCards cards(records);
    EditEffect effect;
    const ReplaceText* replace
        = cards.Replace({.find = "käse", .replace = "Quark", .ignoreCase = true, .hinten = false}, &effect);
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->Hits(), 2u);
    EXPECT_EQ(replace->Cards(), 2u);
    EXPECT_EQ(effect.changed, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(LineText(cards.Records()[1].Vorn.Zeile[0]), "der Quark");
    EXPECT_EQ(LineText(cards.Records()[2].Vorn.Zeile[0]), "DER QuarkKUCHEN");
    // The line grows from 14 to 15 characters and takes over one filler byte; those behind it, up
    // to the last at index 59, stay.
    EXPECT_EQ(cards.Records()[2].Vorn.Zeile[0].chars[59], '#');

    EXPECT_EQ(cards.Replace({.find = "Käse", .replace = "x"}, &effect), nullptr); // case counts now
    cards.Replace({.find = "der", .replace = "die"}, &effect);
    EXPECT_EQ(LineText(cards.Records()[0].Vorn.Zeile[0]), "Deutsch"); // never the header card
    cards.Undo();
    cards.Undo();
    // Two undos are enough because the replace without a hit returned null and left no edit
    // behind.
    EXPECT_EQ(CardFileBytes(cards.Records()), CardFileBytes(records));
}

} // namespace
