// The package's zip, written to the sink as it is made: each file deflated
// by ISA-L at its fastest level a block at a time, its checksum and sizes in
// a data descriptor after its data, and the central directory at the end, so
// that no copy of the zip is kept anywhere. A file, a size or an offset
// beyond 4 GiB takes zip64's fields.
#include "text/anki_package.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("Das Anki-Paket lässt sich nicht bauen: " + what);
}

// Above this, a file's sizes may not fit 32 bits once deflated.
constexpr std::uint64_t kZip64Above = 0xF0000000;
// In a 32-bit field this value sends the reader to the zip64 field, so a size of exactly
// 0xFFFFFFFF counts as not fitting too, hence the comparisons with >=.
constexpr std::uint32_t kNoFit = 0xFFFFFFFF;
constexpr std::size_t kBlock = 256 * 1024;
// Sizes and checksum after the data (bit 3), deflated fast (bit 2), the
// name in UTF-8 (bit 11).
constexpr std::uint32_t kFlags = 0x080C;

// Little-endian fields, byte by byte.
class Fields {
public:
    Fields& U16(std::uint32_t value) { return Put(value, 2); }
    Fields& U32(std::uint64_t value) { return Put(value, 4); }
    Fields& U64(std::uint64_t value) { return Put(value, 8); }
    Fields& Text(const std::string& text)
    {
        bytes_ += text;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    // Lowest byte first: U16(0x080C) appends 0C 08. Bits above the width are dropped without
    // notice, so the caller checks the range beforehand.
    Fields& Put(std::uint64_t value, int width)
    {
        for (int k = 0; k < width; ++k)
            bytes_ += static_cast<char>(value >> (8 * k) & 0xFF);
        return *this;
    }
    std::string bytes_;
};

// A file's time in the form zip keeps it: local time, to two seconds.
struct DosTime {
    // Midnight, which together with the date below stands for a time that cannot be converted or
    // lies before 1980.
    std::uint16_t time = 0;
    std::uint16_t date = (1 << 5) | 1; // 1980-01-01
};

// The fields are packed as hour, minute and half seconds, and as years since 1980, month and day.
// 14:30:10 on 5 March 2024 gives 14 << 11 | 30 << 5 | 5 = 29637 and 44 << 9 | 3 << 5 | 5 = 22629;
// tm_year counts from 1900 and tm_mon from 0.
DosTime ToDos(std::int64_t seconds)
{
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    DosTime dos;
    if (!::localtime_r(&when, &local) || local.tm_year < 80)
        return dos;
    dos.time = static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    dos.date
        = static_cast<std::uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    return dos;
}

// Hands the next block of a file's bytes to the function given, and false at
// its end.
using Reader = std::function<bool(const std::function<void(std::string_view)>&)>;

// Add is called once for each file, then Finish once. Bytes given to the sink cannot be changed
// afterwards, so a local header holds only what is known before its data; the rest is kept in
// entries_ for the central directory.
class ZipWriter {
public:
    ZipWriter(const AnkiSink& sink, std::int64_t seconds) : sink_(sink), when_(ToDos(seconds)) {}

    // A file of about size bytes, read from read.
    void Add(const std::string& name, std::uint64_t size, const Reader& read)
    {
        // Zip64 must be settled from the expected size, as the header goes out before the data is
        // read. The threshold lies about 256 MiB below the 32-bit limit, which leaves room for
        // data that grows when deflated.
        Entry entry{name, 0, 0, 0, offset_, size > kZip64Above};
        Fields header;
        header.U32(0x04034b50)
            .U16(entry.zip64 ? 45 : 20)
            .U16(kFlags)
            .U16(8)
            .U16(when_.time)
            .U16(when_.date)
            .U32(0)
            .U32(entry.zip64 ? kNoFit : 0)
            .U32(entry.zip64 ? kNoFit : 0)
            .U16(static_cast<std::uint32_t>(name.size()))
            .U16(entry.zip64 ? 20 : 0)
            .Text(name);
        // Id 1 and 16 bytes of content, both sizes still 0: with the 4 bytes of id and length
        // these are the 20 announced above.
        if (entry.zip64)
            header.U16(1).U16(16).U64(0).U64(0);
        Put(header.Bytes());

        isal_zstream stream;
        isal_deflate_init(&stream);
        // Level 1 needs working memory from the caller, which has to live until the stream has
        // ended.
        std::vector<std::uint8_t> levelBuffer(ISAL_DEF_LVL1_DEFAULT);
        stream.level = 1;
        stream.level_buf = levelBuffer.data();
        stream.level_buf_size = static_cast<std::uint32_t>(levelBuffer.size());
        std::string out(kBlock, '\0');
        // Taken behind the local header, so that the compressed size counts the deflated bytes
        // alone.
        const std::uint64_t dataStart = offset_;
        const auto deflate = [&](std::string_view in, bool last) {
            stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(in.data()));
            stream.avail_in = static_cast<std::uint32_t>(in.size());
            stream.end_of_stream = last ? 1 : 0;
            // One input may fill several output blocks. Before the last call ISA-L may hold bytes
            // back, which come out later; on the last call the input is empty from the start, so
            // only the stream's state tells that everything is written.
            do {
                stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
                stream.avail_out = static_cast<std::uint32_t>(out.size());
                if (isal_deflate(&stream) != COMP_OK)
                    Fail("deflate von " + name);
                Put(std::string_view(out).substr(0, out.size() - stream.avail_out));
            } while (stream.avail_in > 0 || (last && stream.internal_state.state != ZSTATE_END));
        };
        // The checksum and size are taken over the bytes before deflating, the checksum carried
        // from block to block. The reader may hand over a block and return false in the same call,
        // so that block is deflated before the loop ends.
        while (read([&](std::string_view block) {
            entry.crc = crc32_gzip_refl(entry.crc, reinterpret_cast<const unsigned char*>(block.data()),
                                        block.size());
            entry.size += block.size();
            deflate(block, false);
        })) {
        }
        // No block is known to be the last when it is deflated, so an empty one closes the stream;
        // this also gives a file without bytes a valid stream.
        deflate({}, true);
        entry.compressed = offset_ - dataStart;
        // The descriptor's 32-bit fields could not hold such sizes, and the header already sent
        // rules out the wider ones. The sink has received part of the zip by then.
        if (!entry.zip64 && (entry.size >= kNoFit || entry.compressed >= kNoFit))
            Fail(name + " wuchs beim Packen über 4 GiB");

        Fields descriptor;
        // The sizes must be as wide here as the header's zip64 choice says, compressed before
        // uncompressed.
        descriptor.U32(0x08074b50).U32(entry.crc);
        if (entry.zip64)
            descriptor.U64(entry.compressed).U64(entry.size);
        else
            descriptor.U32(entry.compressed).U32(entry.size);
        Put(descriptor.Bytes());
        entries_.push_back(entry);
    }

    // The central directory and its end.
    void Finish()
    {
        const std::uint64_t start = offset_;
        for (const Entry& entry : entries_) {
            // Holds just the values whose 32-bit field below is set to kNoFit, in this fixed
            // order, so both sets of conditions must agree. A small file behind 5 GiB of data
            // needs its offset alone: 8 bytes, and 12 with id and length.
            Fields extra;
            if (entry.size >= kNoFit || entry.zip64)
                extra.U64(entry.size);
            if (entry.compressed >= kNoFit || entry.zip64)
                extra.U64(entry.compressed);
            if (entry.offset >= kNoFit)
                extra.U64(entry.offset);
            const bool zip64 = !extra.Bytes().empty();
            Fields header;
            header.U32(0x02014b50)
                .U16(3 << 8 | (zip64 ? 45 : 20)) // made on Unix
                .U16(zip64 ? 45 : 20)
                .U16(kFlags)
                .U16(8)
                .U16(when_.time)
                .U16(when_.date)
                .U32(entry.crc)
                .U32(entry.compressed >= kNoFit || entry.zip64 ? kNoFit : entry.compressed)
                .U32(entry.size >= kNoFit || entry.zip64 ? kNoFit : entry.size)
                .U16(static_cast<std::uint32_t>(entry.name.size()))
                .U16(zip64 ? static_cast<std::uint32_t>(4 + extra.Bytes().size()) : 0)
                .U16(0)
                .U16(0)
                .U16(0)
                .U32(std::uint64_t{0100644} << 16) // a plain file, rw-r--r--
                .U32(entry.offset >= kNoFit ? kNoFit : entry.offset)
                .Text(entry.name);
            if (zip64)
                header.U16(1).U16(static_cast<std::uint32_t>(extra.Bytes().size())).Text(extra.Bytes());
            Put(header.Bytes());
        }
        const std::uint64_t size = offset_ - start;
        Fields end;
        // Depends on where the directory lies and how long it is, not on whether a file used
        // zip64. The 44 counts the record's bytes behind its signature and this length field; the
        // locator after it gives the record's offset.
        if (start >= kNoFit || size >= kNoFit) {
            const std::uint64_t record = offset_;
            end.U32(0x06064b50)
                .U64(44)
                .U16(3 << 8 | 45)
                .U16(45)
                .U32(0)
                .U32(0)
                .U64(entries_.size())
                .U64(entries_.size())
                .U64(size)
                .U64(start);
            end.U32(0x07064b50).U32(0).U64(record).U32(1);
        }
        end.U32(0x06054b50)
            .U16(0)
            .U16(0)
            .U16(static_cast<std::uint32_t>(entries_.size()))
            .U16(static_cast<std::uint32_t>(entries_.size()))
            .U32(size >= kNoFit ? kNoFit : size)
            .U32(start >= kNoFit ? kNoFit : start)
            .U16(0);
        Put(end.Bytes());
    }

private:
    struct Entry {
        std::string name;
        std::uint32_t crc;
        std::uint64_t size;
        std::uint64_t compressed;
        std::uint64_t offset;
        bool zip64;
    };

    // Each byte of the zip has to pass through here, since offset_ supplies the positions in the
    // directory. A round of deflate may yield nothing, which the sink is spared.
    void Put(std::string_view bytes)
    {
        if (bytes.empty())
            return;
        sink_(bytes);
        offset_ += bytes.size();
    }

    // Held by reference, so the sink must outlive the writer.
    const AnkiSink& sink_;
    DosTime when_;
    std::uint64_t offset_ = 0;
    std::vector<Entry> entries_;
};

} // namespace

void ZipAnkiPackage(const std::string& folder, std::int64_t nowMs, const AnkiSink& sink)
{
    const std::string collection = folder + "/collection.anki2";
    std::FILE* file = std::fopen(collection.c_str(), "rb");
    if (!file)
        Fail(collection + ": " + std::strerror(errno));
    try {
        std::uint64_t size = 0;
        // The size serves only to choose zip64. If the seek fails it stays 0, and a file that
        // reaches 4 GiB is then refused in Add.
        if (std::fseek(file, 0, SEEK_END) == 0) {
            size = static_cast<std::uint64_t>(std::ftell(file));
            std::rewind(file);
        }
        ZipWriter zip(sink, nowMs / 1000);
        std::string block(kBlock, '\0');
        zip.Add("collection.anki2", size, [&](const auto& each) {
            // A short read means the end or an error, which ferror tells apart. A file of exactly
            // 512 KiB takes a third read, which yields nothing and ends it.
            const std::size_t got = std::fread(block.data(), 1, block.size(), file);
            if (got > 0)
                each(std::string_view(block).substr(0, got));
            if (got < block.size() && std::ferror(file))
                Fail(collection + ": " + std::strerror(errno));
            return got == block.size();
        });
        bool given = false;
        zip.Add("media", 2, [&](const auto& each) { // no media files
            if (!given)
                each("{}");
            given = true;
            return false;
        });
        zip.Finish();
    } catch (...) {
        // Reading, deflating and the sink may all throw, and a FILE* does not close itself.
        std::fclose(file);
        throw;
    }
    std::fclose(file);
}
