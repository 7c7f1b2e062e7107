#include "card/card_file_refused.h"
#include "card/source_checks.h"
#include "rtl/file_layer.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// What the checks make of the source: its count, or the refusal's text.
std::string Checked(const std::string& source, EmptySource empty, std::initializer_list<std::string> outputs)
{
    FileLayer& files = SystemFiles();
    ScopedFile file(files, files.OpenSource(source));
    try {
        return std::to_string(CheckedRecordCount(files, *file, 738, empty, outputs));
    } catch (const CardFileRefused& refused) {
        return refused.what();
    }
}

} // namespace

TEST(SourceChecks, CountWholeRecordsAndRefuseWhatNoToolMayWorkOn)
{
    TempDir dir; // the working directory: the names stand as they are in the texts
    WriteBytes("klein.vk", std::string(2 * 738 + 5, 'a'));
    WriteBytes("kurz.vk", std::string(737, 'a'));
    WriteBytes("gross.vk", "");
    fs::resize_file("gross.vk", 65536ull * 738); // sparse, costs no disk
    WriteBytes("voll.vk", "");
    fs::resize_file("voll.vk", 65535ull * 738);
    WriteBytes("Englisch.vkx", "x");
    WriteBytes("Anders.vkx", "x");
    fs::create_symlink("Englisch.vkx", "Verweis.vkx");
    fs::create_hard_link("Englisch.vkx", "Zweitname.vkx");

    struct Case {
        const char* source;
        EmptySource empty;
        std::initializer_list<std::string> outputs;
        std::string result; // the count, or the refusal's start
    };
    const Case cases[] = {
        {"klein.vk", EmptySource::Refused, {"klein.vkx"}, "2"},
        {"kurz.vk", EmptySource::Refused, {}, "Die Datei \u201Ekurz.vk\u201C enthält keine"},
        {"kurz.vk", EmptySource::Accepted, {}, "0"},
        {"gross.vk", EmptySource::Accepted, {}, "Die Datei \u201Egross.vk\u201C hat 65535 K"},
        {"voll.vk", EmptySource::Refused, {}, "65535"},
        {"Englisch.vkx", EmptySource::Accepted, {"Anders.vkx", "fehlt.vkx"}, "0"},
        {"Englisch.vkx",
         EmptySource::Accepted,
         {"Anders.vkx", "Englisch.vkx"},
         "Die neue Datei \u201EEnglisch.vkx\u201C wäre"},
        {"Englisch.vkx",
         EmptySource::Accepted,
         {"Verweis.vkx"},
         "Die neue Datei \u201EVerweis.vkx\u201C wäre"},
        {"Englisch.vkx",
         EmptySource::Accepted,
         {"Zweitname.vkx"},
         "Die neue Datei \u201EZweitname.vkx\u201C wäre"},
    };
    for (const Case& c : cases) {
        const std::string result = Checked(c.source, c.empty, c.outputs);
        EXPECT_EQ(result.substr(0, c.result.size()), c.result) << c.source;
        EXPECT_EQ(result.size() == c.result.size(), std::isdigit(c.result[0]) != 0) << result;
    }
}
