#pragma once

#include "card/karte.h"

#include <optional>
#include <string>
#include <string_view>

// A search term matched against cards as they lie in the file: a card
// matches when its front or its back contains the term, both folded as
// FoldedForMatching folds, a side's lines read as one text joined by blanks
// (so "Käse der" finds the card whose front is "Käse" over "der"). The lines are compared in their
// Windows-1252 bytes, without decoding them, so that a search through 65535 cards takes one quick pass.
class CardSearch {
public:
    // An empty term matches every card; a term with a character that no card
    // can hold (one outside Windows-1252) matches none.
    explicit CardSearch(std::string_view utf8Term = {});

    bool Matches(const TKarte& card) const;
    bool MatchesEveryCard() const { return term_ && term_->empty(); }
    // True when every card this term matches is matched by the earlier one
    // too (it holds the earlier term, as a term does that grows by typing),
    // so that only the earlier term's cards need to be searched again.
    bool Narrows(const CardSearch& earlier) const;

private:
    std::optional<std::string> term_; // folded Windows-1252 bytes; none when nothing can match
    char separator_ = '\n';           // between the lines of a card: a byte the term does not hold
    std::string starts_;              // the bytes whose folded form holds the term's first
    bool everySide_ = false;          // a term with a blank: every side is searched
};
