#include "card/source_checks.h"

#include "card/karte.h"
#include "rtl/file_layer.h"
#include "rtl/quoted.h"

#include <sys/stat.h>

std::uint64_t RecordCount(FileLayer& files, const std::string& name, std::uint64_t recordSize)
{
    ScopedFile file(files, files.Open(name, Access::Read));
    const std::uint64_t size = files.Size(*file);
    file.Close();
    return size / recordSize;
}

void RefuseTooManyRecords(std::uint64_t records, const std::string& name)
{
    if (records > kMaxRecords)
        throw CardFileRefused("Die Datei " + Quoted(name) + " hat " + std::to_string(records)
                              + " Karten; mehr als 65535 kann das Programm nicht zählen. "
                                "Es wurde nichts geschrieben");
}

void RefuseWithoutRecords(std::uint64_t records, const std::string& name)
{
    if (records == 0)
        throw CardFileRefused("Die Datei " + Quoted(name)
                              + " enthält keine vollständige Karte. Es wurde nichts geschrieben");
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void RefuseOutputOverSource(const std::string& source, const std::string& output)
{
    if (IsSameFile(source, output))
        throw CardFileRefused("Die neue Datei " + Quoted(output) + " wäre die gewählte Datei "
                              + Quoted(source)
                              + " selbst und würde sie zerstören. "
                                "Bitte eine andere Datei wählen");
}
