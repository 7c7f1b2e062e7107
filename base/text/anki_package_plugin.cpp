/*
 * Forms the library's side of the three C entries: the writer is wrapped so that programs reach it
 * by virtual calls alone, and the two text functions write into an object of the caller's.
 * ComposedUnicode and Sha1 must here be the working implementations: the loader defines functions
 * of the same names that call these very entries, so linked with the loader they would only lead
 * back here.
 */
#include "text/anki_package_plugin.h"

#include "text/anki_package.h"
#include "text/composed.h"
#include "text/sha1.h"

namespace {

class LibraryWriter final : public AnkiPackageBuild {
public:
    LibraryWriter(std::int64_t nowMs, std::uint64_t records, std::size_t fileCount, AnkiDirections directions)
        : writer_(nowMs, records, fileCount, directions)
    {
    }
    std::vector<Finding> Add(const CardStream& cards, const std::string& sourceName) override
    {
        return writer_.Add(cards, sourceName);
    }
    void Finish(const AnkiSink& sink) override { writer_.Finish(sink); }
    std::uint64_t Notes() const override { return writer_.Notes(); }

private:
    AnkiPackageWriter writer_;
};

} // namespace

// The default visibility keeps the name findable for dlsym even if the library is built with
// hidden symbols.
extern "C" __attribute__((visibility("default"))) AnkiPackageBuild*
KtStartAnkiPackage(std::int64_t nowMs, std::uint64_t records, std::size_t fileCount,
                   AnkiDirections directions)
{
    return new LibraryWriter(nowMs, records, fileCount, directions);
}

extern "C" __attribute__((visibility("default"))) void KtComposeUnicode(std::string_view utf8,
                                                                        std::string& composed)
{
    composed = ComposedUnicode(utf8);
}

extern "C" __attribute__((visibility("default"))) void KtSha1(std::string_view bytes,
                                                              std::array<std::uint8_t, 20>& digest)
{
    digest = Sha1(bytes);
}
