// The README's walk through kartei on the media old card files usually live
// on: FAT and exFAT images mounted through FUSE (no O_TMPFILE, no
// RENAME_NOREPLACE, no hard links) and, where the kernel has them, through
// its own drivers. Mounting needs root and /dev/fuse (or the kernel's
// module); where they are missing, the test says so and is skipped.
#include "rtl/file_layer.h"
#include "testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Step {
    std::string command;  // as typed after "$ "
    std::string expected; // what it prints, standard error included
};

// The commands of the console block that follows "In a copy of `examples/`:".
std::vector<Step> WalkThrough()
{
    std::ifstream readme(KT_SOURCE_DIR "/README.md");
    std::string line;
    while (std::getline(readme, line) && line != "In a copy of `examples/`:") {
    }
    std::getline(readme, line); // the blank line
    std::getline(readme, line); // ```console
    std::vector<Step> steps;
    while (std::getline(readme, line) && line != "```") {
        if (line.starts_with("$ "))
            steps.push_back({line.substr(2), ""});
        else if (!steps.empty())
            steps.back().expected += line + "\n";
    }
    return steps;
}

struct ShellResult {
    int status = -1;
    std::string output; // standard output and error
};

ShellResult Shell(const std::string& script)
{
    const std::string command = "{ " + script + "; } >shell-out.txt 2>&1";
    const int status = std::system(command.c_str());
    ShellResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = ReadBytes("shell-out.txt");
    fs::remove("shell-out.txt");
    return result;
}

bool Have(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An image of the medium mounted at "stick", or why it could not be.
class Medium {
public:
    Medium(const std::string& kind)
    {
        if (::geteuid() != 0) {
            why_ = "mounting an image needs root";
            return;
        }
        const bool fuse = kind.ends_with("-fuse");
        if (fuse && ::access("/dev/fuse", R_OK | W_OK) != 0) {
            why_ = "/dev/fuse is missing";
            return;
        }
        const bool exfat = kind.starts_with("exfat");
        const std::string mkfs = exfat ? "mkfs.exfat" : "mkfs.vfat";
        const std::string mounter = !fuse ? "mount" : exfat ? "mount.exfat-fuse" : "fusefat";
        for (const std::string& program : {mkfs, mounter, std::string("losetup")})
            if (!Have(program)) {
                why_ = program + " is not installed (make test installs it)";
                return;
            }
        fs::create_directory("stick");
        ShellResult made = Shell("truncate -s 64M stick.img && " + mkfs + " stick.img");
        if (made.status != 0) {
            why_ = "the image could not be made: " + made.output;
            return;
        }
        std::string mount;
        if (kind == "fat-fuse") {
            mount = "fusefat -o rw+ stick.img stick";
        } else {
            // mount.exfat-fuse and the kernel's drivers take a block device.
            ShellResult loop = Shell("losetup -f --show stick.img");
            if (loop.status != 0) {
                why_ = "no loop device: " + loop.output;
                return;
            }
            loop_ = loop.output.substr(0, loop.output.find('\n'));
            mount = exfat && fuse
                        ? "mount.exfat-fuse " + loop_ + " stick"
                        : "mount -t " + std::string(exfat ? "exfat" : "vfat") + " " + loop_ + " stick";
        }
        ShellResult mounted = Shell(mount);
        if (mounted.status != 0) {
            why_ = "the image could not be mounted (" + mount + "): " + mounted.output;
            return;
        }
        mounted_ = true;
    }
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;
    ~Medium()
    {
        if (mounted_)
            Shell("fusermount -u stick 2>/dev/null || umount stick");
        if (!loop_.empty())
            Shell("losetup -d " + loop_);
    }

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

private:
    bool mounted_ = false;
    std::string loop_;
    std::string why_;
};

bool Writes(const std::string& command)
{
    for (const char* writer : {"wandeln", "wenden", "teilen", "ketten", "export", "import"})
        if (command.starts_with(std::string("kartei ") + writer)
            && command.find(" -o ") != std::string::npos
                   == (std::string(writer) == "export" || std::string(writer) == "import"))
            return true;
    return false;
}

class OnAStick : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(OnAStick, TheReadmeWalkThroughWritesAndKeepsEveryOutput)
{
    TempDir dir;
    Medium medium(GetParam());
    if (!medium.Mounted())
        GTEST_SKIP() << GetParam() << ": " << medium.Why();
    for (const char* example : {"ENGLISCH.V0", "V-LISTE"})
        WriteBytes(std::string("stick/") + example, ReadBytes(std::string(KT_EXAMPLES_DIR "/") + example));
    // kartei as the walk-through calls it.
    fs::create_directory("bin");
    fs::create_symlink(KARTEI_BINARY, "bin/kartei");
    const std::string prefix = "export PATH=\"" + (dir.Path() / "bin").string() + ":$PATH\"; cd stick && ";

    const std::vector<Step> steps = WalkThrough();
    ASSERT_GE(steps.size(), 10u) << "the walk-through is found in the README";
    std::map<std::string, std::string> said; // what each writer said the first time
    for (const Step& step : steps) {
        const ShellResult run = Shell(prefix + step.command);
        EXPECT_EQ(run.output, step.expected) << GetParam() << ": " << step.command;
        if (Writes(step.command))
            said.emplace(step.command, step.expected);
    }
    ASSERT_EQ(said.size(), 9u) << "wandeln, wenden, teilen, ketten, export three times, import twice";
    for (const auto& [command, first] : said) {
        const ShellResult kept = Shell(prefix + command);
        EXPECT_EQ(kept.status, 1) << GetParam() << ": " << command << "\n" << kept.output;
        EXPECT_NE(kept.output.find("gibt es schon; sie wird nicht ersetzt"), std::string::npos)
            << GetParam() << ": " << command << "\n"
            << kept.output;
        const ShellResult replaced = Shell(prefix + command + " --ersetzen");
        EXPECT_EQ(replaced.status, 0) << GetParam() << ": " << command;
        EXPECT_EQ(replaced.output, first) << GetParam() << ": " << command << " --ersetzen";
    }
    for (const auto& entry : fs::directory_iterator("stick"))
        EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Media, OnAStick,
                         testing::Values("fat-fuse", "exfat-fuse", "vfat-kernel", "exfat-kernel"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });
