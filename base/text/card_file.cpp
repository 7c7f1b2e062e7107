#include "text/card_file.h"

#include "rtl/record_reader.h"

#include <algorithm>
#include <cstring>

CardFile ReadCardFile(FileLayer& files, const std::string& name)
{
    ScopedFile file(files, files.OpenSource(name));
    CardFile card = ReadCardFile(files, *file);
    file.Close();
    return card;
}

CardFile ReadCardFile(FileLayer& files, OpenFile& file)
{
    const std::uint64_t size = files.Size(file);
    CardFile card;
    card.permissions = file.permissions;
    card.records.reserve(size / kCardSize);
    // Block by block straight into the records, so that the file is held in
    // memory once, not also as one buffer of its bytes.
    RecordReader reader(files, kCardSize);
    for (std::uint64_t n = 0;; ++n) {
        const std::span<const std::byte> bytes = reader.Record(file, n);
        if (bytes.empty())
            break;
        TKarte& karte = card.records.emplace_back();
        std::memcpy(&karte, bytes.data(), sizeof karte);
    }
    // The file may have changed since its size was taken; what was read counts.
    const std::uint64_t whole = card.records.size() * kCardSize;
    card.rest = size > whole ? std::min(size - whole, kCardSize - 1) : 0;
    return card;
}
