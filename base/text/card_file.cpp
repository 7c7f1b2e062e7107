#include "text/card_file.h"

#include "card/source_checks.h"
#include "rtl/record_reader.h"

#include <algorithm>
#include <span>

CardFile ReadCardFile(FileLayer& files, const std::string& name)
{
    ScopedFile file(files, files.OpenSource(name));
    CardFile card = ReadCardFile(files, *file);
    file.Close();
    return card;
}

CardFile ReadCardFile(FileLayer& files, OpenFile& file, std::string_view cannot)
{
    const std::uint64_t size = files.Size(file);
    CardFile card;
    card.permissions = file.permissions;
    card.records.reserve(std::min(size / kCardSize, kMaxRecords + 1));
    // One record past the limit is enough to refuse the file, however it
    // grows while it is read.
    ForEachRecord(files, file, kMaxRecords + 1,
                  [&](std::uint64_t, const TKarte& karte) { card.records.push_back(karte); });
    RefuseTooManyRecords(card.records.size(), file.name, cannot);
    // The file may have changed since its size was taken; what was read counts.
    const std::uint64_t whole = card.records.size() * kCardSize;
    card.rest = size > whole ? std::min(size - whole, kCardSize - 1) : 0;
    return card;
}

std::uint64_t ForEachRecord(FileLayer& files, OpenFile& file, std::uint64_t limit,
                            const std::function<void(std::uint64_t position, const TKarte& karte)>& each)
{
    // Read straight into the records of a block, and handed out from there.
    std::vector<TKarte> block(kBlockBytes / kCardSize);
    std::uint64_t n = 0;
    while (n < limit) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), limit - n));
        const std::size_t got
            = files.ReadAt(file, n * kCardSize, std::as_writable_bytes(std::span(block).first(wanted)));
        const std::size_t whole = got / kCardSize;
        for (std::size_t k = 0; k < whole; ++k)
            each(n + k, block[k]);
        n += whole;
        if (whole < wanted) // the file ends here
            break;
    }
    return n;
}

std::uint64_t CountedRecords(FileLayer& files, OpenFile& file)
{
    const std::uint64_t records = WholeRecords(files, file, kCardSize);
    RefuseTooManyRecords(records, file.name, "kein Programm der Kartei zählen, sie wird nicht gelesen");
    return records;
}
