// The name functions on a name made of the input bytes: what the names must
// look like, and the tools run on a file of that name, whose outputs must
// land beside it and never over it.

#include "card/karte.h"
#include "card/ziel_name.h"
#include "card_divider.h"
#include "card_turner.h"
#include "check.h"
#include "fuzz_folder.h"
#include "old_file_upgrader.h"
#include "rtl/convert.h"
#include "testing/temp_dir.h"
#include "tool_run.h"
#include "upgrade_name.h"
#include "watched_files.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace {

std::string FolderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The output name is the file name without folder, its last extension
// replaced.
void CheckZielName(const std::string& path)
{
    const std::string base = path.substr(FolderPart(path).size());
    const std::string name = ZielName(path, ".vkx");
    Require(name.ends_with(".vkx") && name.find('/') == std::string::npos, "ZielName is a bare name");
    const std::string stem = name.substr(0, name.size() - 4);
    const std::string extension = base.substr(stem.size());
    Require(base.starts_with(stem)
                && (extension.empty() ? base.find('.') == std::string::npos
                                      : extension[0] == '.' && extension.find('.', 1) == std::string::npos),
            "ZielName replaces the last extension alone");
}

// The card file's name is the old file's name without its folder, up to the
// first "." upper-cased, letter for letter, with .vl for a user list.
void CheckUpgradeName(const std::string& path)
{
    const std::string folder = FolderPart(path);
    const std::string base = path.substr(folder.size());
    const std::string stem = base.substr(0, base.find('.'));
    const std::string name = UpgradeName(path);
    Require(name.size() == stem.size() + 3, "UpgradeName is a bare name of the name's length");
    const std::string upper = name.substr(0, stem.size());
    const std::string extension = name.substr(name.size() - 3);
    Require(upper.find_first_of("./") == std::string::npos, "UpgradeName cuts at the first dot");
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const auto c = static_cast<unsigned char>(stem[i]);
        if (c < 0x80)
            Require(upper[i] == (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c), "an ASCII letter is upper-cased");
    }
    Require(extension == (upper.find("V-LISTE") != std::string::npos ? ".vl" : ".vk"),
            "a user list gets .vl, anything else .vk");
    Require(UpgradeName(folder + upper) == name, "an upper-cased name stays as it is");
}

// The division number is the entry's integer, its low 16 bits.
void CheckDivisionNumber(const std::string& entry)
{
    try {
        const std::int32_t value = StrToInt(entry);
        Require(DivisionNumber(entry) == static_cast<std::uint16_t>(value), "the low 16 bits divide");
        Require(StrToInt(IntToStr(value)) == value, "a number written reads back");
    } catch (const EConvertError&) {
        bool refused = false;
        try {
            DivisionNumber(entry);
        } catch (const EConvertError&) {
            refused = true;
        }
        Require(refused, "an entry that is no integer divides nowhere");
    }
}

// Runs one tool on a small source called name in an empty folder: it either
// writes exactly the outputs named, or refuses before any write because an
// output would be the source itself.
template <typename Operation>
void CheckTool(const std::string& name, const std::string& bytes, std::set<std::string> outputs,
               Operation operation)
{
    EnterEmptyFolder();
    WriteBytes(name, bytes);
    WatchedFiles files;
    const Ending ending = RunTool([&] { operation(files); });
    Require(FileBytes(name) == bytes, "the source is unchanged");
    if (outputs.contains(name)) {
        Require(ending == Ending::Refused && !files.Wrote(),
                "an output over the source is refused before any write");
        outputs = {name};
    } else {
        Require(ending == Ending::Done, "a source of any name is worked on");
        outputs.insert(name);
    }
    Require(FolderNames() == outputs, "the outputs land beside the source");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path(reinterpret_cast<const char*>(data), size);
    CheckZielName(path);
    CheckUpgradeName(path);
    CheckDivisionNumber(path);

    // A file name that the folder can hold.
    std::string name = path.substr(0, 240);
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.empty() || name == "." || name == "..")
        return 0;
    std::string cards(2 * kCardSize, 'k'); // a header card and card 1
    cards[kCardSize + 734] = 1;
    cards[kCardSize + 735] = 0;
    CheckTool(name, cards, {ZielName(name, ".vkx")},
              [&](FileLayer& files) { CardTurner(files).Turn(name, OutputFolder::Of(name)); });
    CheckTool(name, cards, {ZielName(name, ".vs1"), ZielName(name, ".vs2")}, [&](FileLayer& files) {
        CardDivider divider(files);
        divider.SetSource(name, OutputFolder::Of(name));
        divider.Divide(1);
    });
    CheckTool(name, std::string(324, 'a'), {UpgradeName(name)},
              [&](FileLayer& files) { OldFileUpgrader(files).Upgrade(name, OutputFolder::Of(name)); });
    return 0;
}
