#include "old_file_upgrader.h"

#include "card/source_checks.h"
#include "card/tool_display.h"
#include "rtl/abort.h"
#include "rtl/file_layer.h"
#include "rtl/in_out_error.h"
#include "upgrade_card.h"
#include "upgrade_name.h"

#include <span>
#include <utility>

void OldFileUpgrader::Upgrade(const std::string& sourcePath)
{
    display_.Status("Datei...");
    OpenFile opened;
    try {
        opened = files_.Open(sourcePath, Access::Read);
    } catch (const EInOutError&) {
        // Missing, locked or unreadable: the user picks another file.
        display_.Status("... nicht gefunden!");
        Abort();
    }
    ScopedFile source(files_, std::move(opened));
    display_.Status("... gefunden!");

    const std::uint64_t size = files_.Size(*source);
    RefuseTooManyRecords(size / kOldRecordSize, sourcePath);
    const std::string outputPath = UpgradeName(sourcePath);
    RefuseOutputOverSource(sourcePath, outputPath);

    ScopedFile output(files_, files_.Create(outputPath));
    TAlteKarte alt;
    TKarte karte;
    std::uint16_t nummer = 0;
    // The size is taken once: a trailing piece shorter than a record is read
    // all the same and fails as a read past the end, after every whole record.
    for (std::uint64_t position = 0; position < size; position += kOldRecordSize) {
        files_.Read(*source, std::as_writable_bytes(std::span(&alt, 1)));
        UpgradeCard(alt, nummer, karte);
        files_.Write(*output, std::as_bytes(std::span(&karte, 1)));
        ++nummer;
    }
    output.Close();
    source.Close();
    display_.Status("... erledigt!");
}
