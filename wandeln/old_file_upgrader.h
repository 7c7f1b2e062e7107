#pragma once

#include "card/output_folder.h"
#include "card/tool_outcome.h"
#include "rtl/file_layer.h"

#include <string>

// What becomes of the upgrader's source as a run begins: it is opened,
// then found or not found.
enum class SourceStep { Opening, Found, NotFound };

// Where the upgrader reports each step of its source; its window and the
// page show them on their status line.
class SourceProgress {
public:
    virtual ~SourceProgress() = default;
    virtual void Step(SourceStep step) = 0;
};

// Turns an old vocabulary file or an old user list into a card file named
// after it (see UpgradeName): every old record becomes the card at its position,
// numbered with it. Both files stay open for the whole run; the records pass
// through in blocks of about 64 KiB, whatever the file's size.
class OldFileUpgrader {
public:
    // Reports the source's steps to progress, if given.
    explicit OldFileUpgrader(FileLayer& files, ExistingOutput existing = ExistingOutput::Replace,
                             SourceProgress* progress = nullptr)
        : files_(files), existing_(existing), progress_(progress)
    {
    }

    // Converts the whole file into a card file in folder, reporting Opening
    // and Found. A source that cannot be opened reports NotFound and is
    // refused (the refusal's text saying why); one that is no regular file
    // reports the same and is refused with a message. Refused before the
    // output is created: a source of more records than the card numbers can
    // count, and one whose output would be the source itself. Any later
    // failure is thrown as it comes and leaves no output. The output appears
    // under its name once it is whole, with the source's permission bits;
    // the outcome names it with its records. A trailing piece shorter than a
    // record is no failure: the card file holds every whole record, and the
    // outcome notes the piece left out.
    ToolOutcome Upgrade(const std::string& sourcePath, const OutputFolder& folder);
    // The same under another bare name than UpgradeName's.
    ToolOutcome Upgrade(const std::string& sourcePath, const OutputFolder& folder, const std::string& name);

private:
    void Report(SourceStep step);

    FileLayer& files_;
    ExistingOutput existing_;
    SourceProgress* progress_;
};
