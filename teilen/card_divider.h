#pragma once

#include "card/card_mover.h"
#include "card/karte.h"
#include "card/tool_display.h"
#include "rtl/file_layer.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// What a division wrote: the records of each output (none when the number
// was refused), and the source's record count that the number was held
// against.
struct Division {
    std::uint16_t sourceRecords = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    bool Refused() const { return first == 0; }
};

// Divides a card file at a card number N into two card files beside it: the
// cards before N into ".vs1", the cards from N on, numbered afresh from 1,
// into ".vs2"; each begins with a copy of the source's header card.
class CardDivider {
public:
    CardDivider(CardMover& cards, FileLayer& files, ToolDisplay& display,
                ExistingOutput existing = ExistingOutput::Replace)
        : cards_(cards), files_(files), display_(display), existing_(existing)
    {
    }

    // Takes the chosen file as the source. Refuses a file that the first or
    // the second output would be, since that output would take its name, and
    // one of more records than the card numbers can count. A source that
    // cannot be read is not refused here: the next division reports what
    // kept it from being read.
    void SetSource(const std::string& sourcePath);

    // Divides the source at N. Both outputs appear under their names only
    // once both are whole, with the source's permission bits. A number of 0
    // or of the record count or more is refused with "...abgewürgt!" and
    // writes nothing, so that a pair from an earlier run stays. Refuses,
    // before anything is written, anything but a regular file, a source of
    // more records than the card numbers can count, and one that an output
    // would be (again: it may have changed since the choice); and, with
    // nothing published, one in which two cards before N belong at the same
    // record of the first output.
    Division Teilen(std::uint16_t N);

    // The outputs' paths beside the source chosen last.
    const std::string& FirstOutput() const { return firstOutput_; }
    const std::string& SecondOutput() const { return secondOutput_; }

    // The source's header card while the first output is written; it begins
    // the second output.
    TKarte KopfKarte{};

private:
    CardMover& cards_;
    FileLayer& files_;
    ToolDisplay& display_;
    ExistingOutput existing_;
    std::string sourcePath_;
    std::exception_ptr unreadableAtChoice_;
    std::string firstOutput_;
    std::string secondOutput_;
};

// The division number from the number field: the entry as a 32-bit integer,
// of which the low 16 bits count ("65537" divides at 1, "-1" at 65535).
// Text that is no integer raises EConvertError.
std::uint16_t DivisionNumber(std::string_view entry);
