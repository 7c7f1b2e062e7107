#pragma once

#include "text/card_file.h"

#include <cstdint>
#include <string>
#include <vector>

// One thing found wrong in a card file: the record it concerns (a trailing
// piece stands behind the last record) and a German text saying what.
struct Finding {
    std::uint64_t position;
    std::string text;
};

// Everything that keeps the tools from treating the file as its records say,
// by position: more records than the card numbers count, a header card not
// numbered 0, a card whose number is not its position or that another card
// carries already, a length byte above 60, a turn flag other than 0 or 1,
// and a trailing piece shorter than a record.
std::vector<Finding> CheckCardFile(const CardFile& file);

// The lines of a card whose length byte is above 60, as findings at its
// position: what an export names, since it shows such a line cut to 60.
void CheckLineLengths(std::uint64_t position, const TKarte& karte, std::vector<Finding>& findings);

// The same checks record by record, for a file read a block at a time.
class CardChecker {
public:
    CardChecker();

    // What is wrong with the record at its position, added to findings.
    void Check(std::uint64_t position, const TKarte& karte, std::vector<Finding>& findings);

    // What is wrong with a file of records whole records and a trailing
    // piece of rest bytes as a whole, added to findings: the record at
    // 65535 and those behind it, which no tool reads, and the piece.
    static void CheckSize(std::uint64_t records, std::uint64_t rest, std::vector<Finding>& findings);

private:
    // Where each number was first seen; 0 is no number of its own, the
    // tools place such a card by its position.
    std::vector<std::int64_t> firstWith_;
};
