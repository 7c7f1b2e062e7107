/*
 * Compares each record with the place it stands at and gathers what differs as findings, without
 * stopping at the first. CardChecker carries the numbers already seen from record to record, so a
 * file needs one checker of its own and its records in rising order. A file read in blocks gets
 * its size checked separately by CheckSize, while CheckCardFile does both in one pass.
 */
#include "text/card_checks.h"

#include "card/card_count.h"

namespace {

void CheckSide(const TSeite& side, const char* name, std::uint64_t position, std::vector<Finding>& findings)
{
    for (std::size_t k = 0; k < side.Zeile.size(); ++k) {
        const unsigned length = side.Zeile[k].length;
        if (length > side.Zeile[k].chars.size())
            findings.push_back({position, std::string(name) + ", Zeile " + std::to_string(k + 1)
                                              + ": das Längenbyte ist " + std::to_string(length)
                                              + ", eine Zeile hat höchstens 60 Zeichen"});
    }
}

// The finding stands at the first record beyond the limit, not at the end of the file.
Finding TooMany(std::uint64_t records)
{
    return {kMaxRecords, "Die Datei hat " + CardCount(CardsIn(records)) + "; mehr als "
                             + std::to_string(kMaxCards)
                             + " kann kein Programm der Kartei zählen, diese Karte und alle weiteren bleiben "
                               "liegen"};
}

// As positions count from 0, the number of records is the place just behind the last one.
Finding Rest(std::uint64_t records, std::uint64_t rest)
{
    return {records, "Hinter der letzten Karte liegt ein Reststück von " + std::to_string(rest)
                         + " Bytes, kürzer als eine Karte (738 Bytes)"};
}

} // namespace

void CheckLineLengths(std::uint64_t position, const TKarte& karte, std::vector<Finding>& findings)
{
    CheckSide(karte.Vorn, "Vorderseite", position, findings);
    CheckSide(karte.Hinten, "Rückseite", position, findings);
}

// One place for each value of a 16-bit number, with -1 for not yet seen, as 0 is a valid position.
CardChecker::CardChecker() : firstWith_(65536, -1) {}

void CardChecker::Check(std::uint64_t position, const TKarte& karte, std::vector<Finding>& findings)
{
    const std::uint16_t nummer = karte.Nummer();
    if (position == 0 && nummer != 0)
        findings.push_back(
            {position, "Die Kopfkarte trägt die Nummer " + std::to_string(nummer) + " statt 0"});
    // From position 65536 on this holds for every record, since a 16-bit number cannot reach it.
    if (position > 0 && nummer != position)
        findings.push_back({position, "Die Karte trägt die Nummer " + std::to_string(nummer) + " statt "
                                          + std::to_string(position)});
    if (nummer != 0) {
        // The first carrier stays noted, even if it is the wrong one: if the cards at 3 and 5 both
        // have number 5, the one at 3 is reported for its position and the one at 5 as a duplicate
        // of it.
        if (firstWith_[nummer] >= 0)
            findings.push_back({position, "Die Nummer " + std::to_string(nummer)
                                              + " trägt schon die Karte an Stelle "
                                              + std::to_string(firstWith_[nummer])});
        else
            firstWith_[nummer] = static_cast<std::int64_t>(position);
    }
    CheckLineLengths(position, karte, findings);
    if (karte.Gedreht > 1)
        findings.push_back({position, "„Gedreht“ ist " + std::to_string(karte.Gedreht) + " statt 0 oder 1"});
}

void CardChecker::CheckSize(std::uint64_t records, std::uint64_t rest, std::vector<Finding>& findings)
{
    if (records > kMaxRecords)
        findings.push_back(TooMany(records));
    if (rest > 0)
        findings.push_back(Rest(records, rest));
}

std::vector<Finding> CheckCardFile(const CardFile& file)
{
    std::vector<Finding> findings;
    CardChecker checker;
    for (std::uint64_t position = 0; position < file.records.size(); ++position) {
        // Added within the loop, ahead of that record's own findings, so that the list stays
        // ordered by position.
        if (position == kMaxRecords)
            findings.push_back(TooMany(file.records.size()));
        checker.Check(position, file.records[position], findings);
    }
    if (file.rest > 0)
        findings.push_back(Rest(file.records.size(), file.rest));
    return findings;
}
