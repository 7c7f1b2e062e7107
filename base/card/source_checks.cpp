#include "card/source_checks.h"
#include "card/card_count.h"
#include "card/card_file_refused.h"

#include "card/karte.h"
#include "rtl/quoted.h"

std::uint64_t WholeRecords(FileLayer& files, OpenFile& file, std::uint64_t recordSize)
{
    return files.Size(file) / recordSize;
}

void RefuseTooManyRecords(std::uint64_t records, const std::string& name, std::string_view cannot)
{
    if (records > kMaxRecords)
        throw CardFileRefused("Die Datei " + Quoted(name) + " hat " + CardCount(CardsIn(records))
                              + "; mehr als " + std::to_string(kMaxCards) + " kann " + std::string(cannot));
}

void RefuseWithoutRecords(std::uint64_t records, const std::string& name)
{
    if (records == 0)
        throw CardFileRefused("Die Datei " + Quoted(name)
                              + " enthält keine vollständige Karte. Es wurde nichts geschrieben");
}

namespace {

[[noreturn]] void RefuseOutput(const std::string& source, const std::string& output)
{
    throw CardFileRefused("Die neue Datei " + Quoted(output) + " wäre die gewählte Datei " + Quoted(source)
                          + " selbst und würde sie zerstören. Bitte eine andere Datei wählen");
}

} // namespace

void RefuseOutputOverSource(FileLayer& files, OpenFile& source, const std::string& output)
{
    const FileIdentity sourceFile = files.Identity(source);
    if (files.IdentityOf(output) == sourceFile)
        RefuseOutput(source.name, output);
}

void RefuseOutputOverSource(FileLayer& files, const std::string& source, const std::string& output)
{
    const std::optional<FileIdentity> sourceFile = files.IdentityOf(source);
    if (sourceFile && files.IdentityOf(output) == sourceFile)
        RefuseOutput(source, output);
}

std::uint16_t CheckedRecordCount(FileLayer& files, OpenFile& source, std::uint64_t recordSize,
                                 EmptySource empty, std::initializer_list<std::string> outputs)
{
    const std::uint64_t records = WholeRecords(files, source, recordSize);
    if (empty == EmptySource::Refused)
        RefuseWithoutRecords(records, source.name);
    RefuseTooManyRecords(records, source.name);
    for (const std::string& output : outputs)
        RefuseOutputOverSource(files, source, output);
    return static_cast<std::uint16_t>(records);
}
