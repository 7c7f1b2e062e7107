#pragma once

#include "card/card_mover.h"
#include "card/card_progress.h"
#include "card/karte.h"
#include "card/output_folder.h"
#include "card/tool_outcome.h"
#include "rtl/file_layer.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

// Divides a card file at a card number N into two card files named after it:
// the cards before N into ".vs1", the cards from N on, numbered afresh from
// 1, into ".vs2"; each begins with a copy of the source's header card.
class CardDivider {
public:
    // Reports each card it writes to progress, if given: its number in the
    // output it goes to.
    explicit CardDivider(FileLayer& files, ExistingOutput existing = ExistingOutput::Replace,
                         CardProgress* progress = nullptr)
        : files_(files), existing_(existing), progress_(progress)
    {
    }

    // Takes the chosen file as the source, its outputs to be written in
    // folder. Refuses a file that the first or the second output would be,
    // since that output would take its name, and one of more records than
    // the card numbers can count. A source that cannot be read is not
    // refused here: the next division reports what kept it from being read.
    void SetSource(const std::string& sourcePath, const OutputFolder& folder);

    // Divides the source at N. Both outputs appear under their names only
    // once both are whole, with the source's permission bits; divisions into
    // the same pair, from any process of this suite, run one after the
    // other; and when the second cannot be named after the first was, the
    // first name gets back what it held before (or nothing). The outcome
    // names the first and the second with their records. A number of 0 or
    // below, or of the record count or more, is refused
    // and writes nothing, so that a pair from an earlier run stays. Refuses,
    // before anything is written, anything but a regular file, a source of
    // more records than the card numbers can count, and one that an output
    // would be (again: it may have changed since the choice); and, with
    // nothing published, one in which two cards before N belong at the same
    // record of the first output.
    ToolOutcome Divide(std::int64_t N);

    // The outputs' paths for the source chosen last.
    const std::string& FirstOutput() const { return first_.path; }
    const std::string& SecondOutput() const { return second_.path; }

    // The source's header card while the first output is written; it begins
    // the second output.
    TKarte KopfKarte{};

private:
    // A hidden copy of what stands at the first output's name, none where
    // nothing does: published again if the second output cannot be named.
    std::unique_ptr<ScopedFile> CopyOfFirstOutput();

    CardMover cards_; // the card buffer, the divider's own
    FileLayer& files_;
    ExistingOutput existing_;
    CardProgress* progress_;
    std::string sourcePath_;
    std::exception_ptr unreadableAtChoice_;
    Written first_;
    Written second_;
};

// The division number from the number field: the entry as a 32-bit integer,
// of which the low 16 bits count ("65537" divides at 1, "-1" at 65535).
// Text that is no integer raises EConvertError.
std::uint16_t DivisionNumber(std::string_view entry);
