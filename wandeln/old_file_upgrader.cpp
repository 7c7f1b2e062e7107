#include "old_file_upgrader.h"

#include "card/card_output.h"
#include "card/source_checks.h"
#include "rtl/in_out_error.h"
#include "rtl/quoted.h"
#include "rtl/record_reader.h"
#include "upgrade_card.h"
#include "upgrade_name.h"

#include <cstring>
#include <utility>

void OldFileUpgrader::Report(SourceStep step)
{
    if (progress_)
        progress_->Step(step);
}

ToolOutcome OldFileUpgrader::Upgrade(const std::string& sourcePath, const OutputFolder& folder)
{
    return Upgrade(sourcePath, folder, UpgradeName(sourcePath));
}

ToolOutcome OldFileUpgrader::Upgrade(const std::string& sourcePath, const OutputFolder& folder,
                                     const std::string& name)
{
    Report(SourceStep::Opening);
    OpenFile opened;
    try {
        opened = files_.OpenSource(sourcePath);
    } catch (const EInOutError& failure) {
        Report(SourceStep::NotFound);
        // A folder, a FIFO or a device: say what it is.
        if (failure.Code() == EISDIR || failure.Code() == EInOutError::kNotRegular)
            throw;
        // Missing, locked or unreadable: the user picks another file.
        return {.refusal = Refusal{failure.what()}};
    }
    ScopedFile source(files_, std::move(opened));
    Report(SourceStep::Found);

    // The size is taken once: a trailing piece shorter than a record is left
    // out and noted.
    const std::uint64_t size = files_.Size(*source);
    const std::string outputPath = folder.PathOf(name);
    const std::uint16_t records
        = CheckedRecordCount(files_, *source, kOldRecordSize, EmptySource::Accepted, {outputPath});

    CardOutput output(files_, outputPath, existing_, source->permissions);
    RecordReader reader(files_, kOldRecordSize);
    TAlteKarte alt;
    TKarte karte;
    for (std::uint32_t nummer = 0; nummer < records; ++nummer) {
        const auto record = reader.Record(*source, nummer);
        if (record.empty())
            throw EInOutError(EInOutError::kReadPastEnd, sourcePath);
        std::memcpy(&alt, record.data(), sizeof alt);
        UpgradeCard(alt, static_cast<std::uint16_t>(nummer), karte);
        output.Put(nummer, karte);
    }
    output.Publish(); // an empty source gives an empty card file
    output.Close();
    source.Close();
    ToolOutcome upgraded{.written = {{outputPath, name, records}}};
    if (const std::uint64_t rest = size % kOldRecordSize; rest != 0)
        upgraded.notes.push_back("Hinter dem letzten Eintrag von " + Quoted(sourcePath)
                                 + " liegt ein Reststück von " + std::to_string(rest)
                                 + " Bytes, kürzer als ein Eintrag (" + std::to_string(kOldRecordSize)
                                 + " Bytes); es wurde nicht umgewandelt");
    return upgraded;
}
