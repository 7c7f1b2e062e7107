#include "viewed_file.h"

#include "card/card_file_refused.h"
#include "card/karte.h"
#include "card/source_checks.h"
#include "rtl/quoted.h"

namespace {

constexpr std::string_view kCannotShow = "das Programm nicht anzeigen";

} // namespace

CardFile ReadViewedFile(FileLayer& files, const std::string& name)
{
    ScopedFile file(files, files.OpenSource(name));
    // Measured first, so that a file far too large is not read into memory.
    RefuseTooManyRecords(WholeRecords(files, *file, kCardSize), name, kCannotShow);
    CardFile read = ReadCardFile(files, *file, kCannotShow);
    file.Close();
    if (read.records.empty())
        throw CardFileRefused("Die Datei " + Quoted(name)
                              + " enthält keine vollständige Karte und kann nicht angezeigt werden");
    return read;
}
