#include "card_export.h"

#include "card/card_file_refused.h"
#include "card/file_kinds.h"
#include "rtl/quoted.h"
#include "text/anki_clock.h"
#include "text/anki_export.h"
#include "text/anki_package.h"
#include "text/csv_export.h"
#include "text/text_file.h"

#include <chrono>

std::string ExportBytes(const CardFile& file, const std::string& cardFileName, ExportFormat format,
                        std::int64_t nowMs, AnkiDirections directions)
{
    if (format == ExportFormat::Csv || format == ExportFormat::Spreadsheet)
        return ExportCsv(file, format == ExportFormat::Csv ? CsvKind::Rfc4180 : CsvKind::Spreadsheet);
    if (format == ExportFormat::Anki)
        return ExportAnki(file, cardFileName, directions);
    return AnkiPackage(file, cardFileName, nowMs, directions);
}

std::string ExportName(const std::string& stem, ExportFormat format)
{
    if (format == ExportFormat::AnkiPackage)
        return AnkiPackageName(stem);
    return stem + (format == ExportFormat::Anki ? ".txt" : ".csv");
}

bool IsCardFileName(const std::string& name)
{
    return MatchesFilePatterns(name, kCardFilePatterns);
}

void RefuseCardFileTarget(FileLayer& files, const std::string& cardFileName, const std::string& target)
{
    if (IsCardFileName(target))
        throw CardFileRefused(Quoted(target)
                              + " ist der Name einer Kartei; das Programm schreibt keine Karteien. "
                                "Bitte einen anderen Namen wählen");
    const std::optional<FileIdentity> shown = files.IdentityOf(cardFileName);
    if (shown && files.IdentityOf(target) == shown)
        throw CardFileRefused(
            Quoted(target) + " ist die angezeigte Kartei " + Quoted(cardFileName)
            + " selbst; das Programm schreibt keine Karteien. Bitte einen anderen Namen wählen");
}

std::vector<Finding> ExportCardFile(FileLayer& files, const CardFile& file, const std::string& cardFileName,
                                    const std::string& target, ExportFormat format, AnkiDirections directions)
{
    RefuseCardFileTarget(files, cardFileName, target);
    if (format == ExportFormat::AnkiPackage && AnkiTakesForCollection(target))
        throw CardFileRefused(AnkiCollectionNameRefusal(target));
    WriteWholeFile(files, target,
                   ExportBytes(file, cardFileName, format, AnkiExportMilliseconds(), directions),
                   ExistingOutput::Replace, file.permissions);
    return IsAnki(format) ? AnkiSkipped(file) : std::vector<Finding>{};
}
