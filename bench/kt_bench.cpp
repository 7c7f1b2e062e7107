// Times the kartei program, as users run it, on generated files beside
// floors that move the same bytes: /bin/cp (which copies inside the kernel
// here), a copy through read and write of 64 KiB blocks, the same copy made
// as the tools write an output (to a new file, synced to the disk, renamed
// to its name, the folder synced), reading the file alone, and jq
// re-formatting zeigen's JSON. Every run is a process of its
// own, and a command and its floors take turns run by run, so that a slower
// spell of the machine falls on both; the best run of each counts, and the
// ratio is the median of the runs' ratios. Peak memory is the process's
// own (getrusage of the child).
//
//   kt_bench [--anki | --start] [--repeat N] [--kartei PROGRAM] [folder]
//
// The files go into folder (default: a new folder in $TMPDIR, removed at the end).

#include "anki_figure.h"
#include "bench_files.h"
#include "upgrade_name.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kSizes[] = {1000, 10000, 65535};
// The floors' copies go through a block of 64 KiB, as the tools' files do:
// a larger one costs a page fault for every 4 KiB of it, far more here than
// the system calls it saves.
constexpr std::size_t kBlock = std::size_t{64} << 10;
// The large inputs run under this address-space limit, so that a program
// that holds them whole fails instead of taking the machine.
constexpr rlim_t kLargeLimit = rlim_t{6} << 30;

std::string self;
std::string kartei = KARTEI_PROGRAM;

struct Command {
    std::vector<std::string> arguments;
    std::string output = "/dev/null"; // standard output
    rlim_t addressLimit = RLIM_INFINITY;
};

struct Run {
    double milliseconds = 0;
    double cpuMilliseconds = 0; // user and system time, without the time spent waiting
    double peakMiB = 0;
    int status = -1; // exit status, or 128 + signal
};

Run RunProcess(const Command& command)
{
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::fflush(stdout); // the child would write out what the buffer holds
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(command.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        const rlimit limit{command.addressLimit, command.addressLimit};
        ::setrlimit(RLIMIT_AS, &limit);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        throw std::runtime_error("cannot start " + command.arguments[0]);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const auto ms
        = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
    return {took.count(), ms(usage.ru_utime) + ms(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0,
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

Run Succeeded(const Command& command)
{
    const Run run = RunProcess(command);
    if (run.status != 0) {
        std::ifstream err("stderr.txt");
        std::string line;
        std::getline(err, line);
        throw std::runtime_error(command.arguments[0] + " " + command.arguments[1] + " failed ("
                                 + std::to_string(run.status) + "): " + line);
    }
    return run;
}

// A command and its floors, each run repeat times in turns; before each
// run, clean removes what the last one wrote.
struct Measured {
    std::vector<Run> best; // [0] the command, then its floors
    std::vector<double> ratio;
};

Measured Interleaved(int repeat, const std::vector<Command>& commands, const std::function<void()>& clean)
{
    Measured measured;
    measured.best.assign(commands.size(), Run{1e300, 1e300, 0, 0});
    std::vector<std::vector<double>> ratios(commands.size());
    for (int i = 0; i < repeat; ++i) {
        std::vector<double> took(commands.size());
        for (std::size_t k = 0; k < commands.size(); ++k) {
            // The order turns with every round, so that none always runs first.
            const std::size_t c = (k + static_cast<std::size_t>(i)) % commands.size();
            clean();
            const Run run = Succeeded(commands[c]);
            took[c] = run.milliseconds;
            measured.best[c].milliseconds = std::min(measured.best[c].milliseconds, run.milliseconds);
            measured.best[c].cpuMilliseconds
                = std::min(measured.best[c].cpuMilliseconds, run.cpuMilliseconds);
            measured.best[c].peakMiB = std::max(measured.best[c].peakMiB, run.peakMiB);
        }
        for (std::size_t c = 1; c < commands.size(); ++c)
            ratios[c].push_back(took[0] / took[c]);
    }
    clean();
    measured.ratio.assign(commands.size(), 0);
    for (std::size_t c = 1; c < commands.size(); ++c) {
        std::sort(ratios[c].begin(), ratios[c].end());
        measured.ratio[c] = ratios[c][ratios[c].size() / 2];
    }
    return measured;
}

double MB(const std::vector<std::string>& names)
{
    double bytes = 0;
    for (const std::string& name : names)
        if (fs::exists(name))
            bytes += static_cast<double>(fs::file_size(name));
    return bytes / 1e6;
}

void RemoveAll(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        fs::remove(name);
}

void EmptyCopyFolder()
{
    for (const auto& entry : fs::directory_iterator("cp"))
        fs::remove(entry.path());
}

Command Cp(std::vector<std::string> files)
{
    files.insert(files.begin(), "/bin/cp");
    files.push_back("cp/");
    return {files};
}

Command ReadWriteCopy(std::vector<std::string> files)
{
    files.insert(files.begin(), {self, "--copy"});
    files.push_back("cp/");
    return {files};
}

Command DurableCopy(std::vector<std::string> files)
{
    files.insert(files.begin(), {self, "--durable-copy"});
    files.push_back("cp/");
    return {files};
}

// The floors of a command that writes a file: cp, the copy through read and
// write, and that copy on the disk as the tools' outputs reach it.
std::vector<std::pair<std::string, Command>> CopyFloors(const std::vector<std::string>& files)
{
    return {
        {"cp", Cp(files)}, {"read/write", ReadWriteCopy(files)}, {"write, sync, rename", DurableCopy(files)}};
}

Command ReadOnly(const std::string& file)
{
    return {{self, "--read", file}};
}

Command Kartei(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), kartei);
    return {arguments};
}

struct Case {
    std::string name;
    Command command;
    std::vector<std::pair<std::string, Command>> floors;
    std::vector<std::string> reads;
    std::vector<std::string> writes; // removed before every run
    std::string written = "";        // what the command writes to standard output, if it is measured
};

void Print(int repeat, std::uint32_t records, const Case& c)
{
    std::vector<Command> commands{c.command};
    for (const auto& floor : c.floors)
        commands.push_back(floor.second);
    std::vector<std::string> written = c.writes;
    if (!c.written.empty()) {
        commands[0].output = c.written;
        written.push_back(c.written);
    }
    double writtenMB = 0;
    const Measured m = Interleaved(repeat, commands, [&] {
        writtenMB = std::max(writtenMB, MB(written));
        RemoveAll(written);
        EmptyCopyFolder();
    });
    for (std::size_t k = 0; k < c.floors.size(); ++k)
        std::printf("| %u | %s | %.1f | %.1f | %.1f | %.1f | %s | %.1f | %.1f | %.2f |\n", records,
                    c.name.c_str(), MB(c.reads), writtenMB, m.best[0].milliseconds, m.best[0].peakMiB,
                    c.floors[k].first.c_str(), m.best[k + 1].milliseconds, m.best[k + 1].peakMiB,
                    m.ratio[k + 1]);
    std::fflush(stdout);
}

const char* const kHeader
    = "| cards | command | MB read | MB written | kartei ms | kartei peak MiB | floor | "
      "floor ms | floor peak MiB | kartei/floor |\n"
      "|---:|---|---:|---:|---:|---:|---|---:|---:|---:|\n";

std::vector<Case> ToolCases(const BenchFiles& files)
{
    const std::string stem = files.cards.substr(0, files.cards.size() - 3);
    const std::string joined = files.firstHalf.substr(0, files.firstHalf.size() - 3) + ".vkc";
    const std::string number = std::to_string(files.records / 2);
    // The upgrader writes more than twice the bytes it reads: its floors copy
    // a card file as large as its output.
    return {
        {"wenden",
         Kartei({"wenden", files.cards}),
         CopyFloors({files.cards}),
         {files.cards},
         {stem + ".vkx"}},
        {"teilen",
         Kartei({"teilen", files.cards, number}),
         CopyFloors({files.cards}),
         {files.cards},
         {stem + ".vs1", stem + ".vs2"}},
        {"ketten",
         Kartei({"ketten", files.firstHalf, files.secondHalf}),
         CopyFloors({files.firstHalf, files.secondHalf}),
         {files.firstHalf, files.secondHalf},
         {joined}},
        {"wandeln",
         Kartei({"wandeln", files.old}),
         CopyFloors({files.cards}),
         {files.old},
         {UpgradeName(files.old)}},
    };
}

std::vector<Case> TextCases(const BenchFiles& files)
{
    const std::string exported = "export-" + files.csv;
    const std::string imported = "import-" + files.cards;
    // import writes a card file as large as the one exported: the floors copy that.
    return {
        {"zeigen --json",
         Kartei({"zeigen", "--json", files.cards}),
         {{"jq -c . on its output", {{"/usr/bin/jq", "-c", ".", files.json}}}},
         {files.cards},
         {},
         "out.json"},
        {"zeigen",
         Kartei({"zeigen", files.cards}),
         {{"reading the file", ReadOnly(files.cards)}},
         {files.cards},
         {},
         "out.txt"},
        {"pruefen",
         Kartei({"pruefen", files.cards}),
         {{"reading the file", ReadOnly(files.cards)}},
         {files.cards},
         {}},
        {"export",
         Kartei({"export", files.cards, "-o", exported}),
         CopyFloors({files.cards}),
         {files.cards},
         {exported}},
        {"import",
         Kartei({"import", files.csv, "--kopfkarte", files.cards, "-o", imported}),
         CopyFloors({files.cards}),
         {files.csv},
         {imported}},
    };
}

// One run of a command on an input far larger than any card file, under an
// address-space limit: how long it takes to finish or to refuse, and its
// peak memory.
void Large(const std::string& what, const std::vector<std::string>& arguments, const std::string& input)
{
    Command command = Kartei(arguments);
    command.addressLimit = kLargeLimit;
    const Run run = RunProcess(command);
    std::ifstream err("stderr.txt");
    std::string said;
    std::getline(err, said);
    // Cut short, but not inside a character.
    std::size_t cut = std::min<std::size_t>(said.size(), 200);
    while (cut < said.size() && (static_cast<unsigned char>(said[cut]) & 0xC0) == 0x80)
        --cut;
    std::printf("| %s | %.0f | %.2f | %.1f | %d | %s |\n", what.c_str(), MB({input}), run.milliseconds / 1000,
                run.peakMiB, run.status, said.substr(0, cut).c_str());
    std::fflush(stdout);
}

// A program's best time of repeat runs, and its highest peak memory.
TimedRunResult BestOf(int repeat, const std::vector<std::string>& arguments)
{
    TimedRunResult best{1e300, 0, 1e300};
    for (int i = 0; i < repeat; ++i) {
        const Run run = Succeeded({arguments});
        best.milliseconds = std::min(best.milliseconds, run.milliseconds);
        best.cpuMilliseconds = std::min(best.cpuMilliseconds, run.cpuMilliseconds);
        best.peakMiB = std::max(best.peakMiB, run.peakMiB);
    }
    return best;
}

// The Anki figure alone (kt_bench --anki).
int MeasureAnki(int repeat, const fs::path& folder)
{
    fs::current_path(folder);
    PrintAnkiFigure(kartei,
                    [&](const std::vector<std::string>& arguments) { return BestOf(repeat, arguments); });
    RemoveAll({"stderr.txt"});
    return 0;
}

// The start's figures: kartei doing nothing beside kt_bench and cp doing
// nothing, and kartei wenden on 1,000 cards beside cp in CPU time.
void MeasureStart(int repeat)
{
    const Measured start
        = Interleaved(repeat, {Kartei({"--version"}), {{self, "--none"}}, {{"/bin/cp", "--version"}}}, [] {});
    std::printf("A process that does nothing, its time (CPU time): kartei --version %.2f ms (%.2f ms), "
                "kt_bench %.2f ms (%.2f ms), cp --version %.2f ms (%.2f ms).\n\n",
                start.best[0].milliseconds, start.best[0].cpuMilliseconds, start.best[1].milliseconds,
                start.best[1].cpuMilliseconds, start.best[2].milliseconds, start.best[2].cpuMilliseconds);

    {
        // A small run is mostly the program's start: kartei wenden on 1,000
        // cards against cp's CPU, which should stay within twice cp's.
        const BenchFiles files(1000);
        WriteCardFile(files.cards, 1000);
        const std::string turned = files.cards.substr(0, files.cards.size() - 3) + ".vkx";
        const Measured small
            = Interleaved(repeat * 2, {Kartei({"wenden", files.cards}), Cp({files.cards})}, [&] {
                  RemoveAll({turned});
                  EmptyCopyFolder();
              });
        const double ratio = small.best[0].cpuMilliseconds / small.best[1].cpuMilliseconds;
        std::printf(
            "kartei wenden on 1,000 cards: %.2f ms CPU, cp %.2f ms CPU, %.2f times (target: at most 2).\n\n",
            small.best[0].cpuMilliseconds, small.best[1].cpuMilliseconds, ratio);
        RemoveAll({files.cards});
    }
}

// The start alone (kt_bench --start).
int MeasureStartOnly(int repeat, const fs::path& folder)
{
    fs::current_path(folder);
    fs::create_directory("cp");
    MeasureStart(repeat);
    RemoveAll({"stderr.txt"});
    return 0;
}

int Measure(int repeat, const fs::path& folder)
{
    fs::current_path(folder);
    fs::create_directory("cp");
    std::printf("Folder %s; kartei is %s.\n", folder.c_str(), kartei.c_str());
    std::printf("Each figure the best of %d runs, a command and its floors in turns; kartei/floor is the\n"
                "median of the runs' ratios. Standard output goes to /dev/null.\n\n",
                repeat);
    MeasureStart(repeat);

    std::string tools = "The four tools' operations through kartei:\n\n" + std::string(kHeader);
    std::string text = "\nThe text commands:\n\n" + std::string(kHeader);
    std::printf("%s", tools.c_str());
    for (const std::uint32_t records : kSizes) {
        const BenchFiles files(records);
        WriteCardFile(files.cards, records);
        WriteCardFile(files.firstHalf, records / 2);
        WriteCardFile(files.secondHalf, records - records / 2 + 1);
        WriteOldFile(files.old, records);
        for (const Case& c : ToolCases(files))
            Print(repeat, records, c);
        RemoveAll({files.cards, files.firstHalf, files.secondHalf, files.old});
    }
    std::printf("%s", text.c_str());
    for (const std::uint32_t records : kSizes) {
        const BenchFiles files(records);
        WriteCardFile(files.cards, records);
        Succeeded(Kartei({"export", files.cards, "-o", files.csv}));
        Command json = Kartei({"zeigen", "--json", files.cards});
        json.output = files.json;
        Succeeded(json);
        for (const Case& c : TextCases(files))
            Print(repeat, records, c);
        RemoveAll({files.cards, files.csv, files.json});
    }

    std::printf("\nLarge inputs, one run each under a %llu GiB address-space limit; the exit status and the "
                "first line on standard error:\n\n"
                "| command | MB | s | peak MiB | exit | standard error |\n|---|---:|---:|---:|---:|---|\n",
                static_cast<unsigned long long>(kLargeLimit >> 30));
    WriteCardFile("vorlage.vk", 1);
    WriteCsvRows("zehn-millionen.csv", 10'000'000);
    Large("import of 10,000,000 rows",
          {"import", "zehn-millionen.csv", "--kopfkarte", "vorlage.vk", "-o", "neu.vk"},
          "zehn-millionen.csv");
    RemoveAll({"zehn-millionen.csv", "neu.vk"});
    WriteCsvRows("ein-feld.csv", 0);
    {
        std::ofstream field("ein-feld.csv", std::ios::app | std::ios::binary);
        field << std::string(100'000'000, 'x') << ",b\r\n";
    }
    Large("import of one 100 MB field",
          {"import", "ein-feld.csv", "--kopfkarte", "vorlage.vk", "-o", "neu.vk"}, "ein-feld.csv");
    RemoveAll({"ein-feld.csv", "neu.vk", "vorlage.vk"});
    WriteHugeCardFile("gross.vk", std::uint64_t{2} << 30);
    Large("zeigen --json of a 2 GiB file", {"zeigen", "--json", "gross.vk"}, "gross.vk");
    Large("zeigen of a 2 GiB file", {"zeigen", "gross.vk"}, "gross.vk");
    Large("pruefen of a 2 GiB file", {"pruefen", "gross.vk"}, "gross.vk");
    RemoveAll({"gross.vk"});

    PrintAnkiFigure(kartei,
                    [&](const std::vector<std::string>& arguments) { return BestOf(repeat, arguments); });
    RemoveAll({"stderr.txt"});
    return 0;
}

// The floors' own work: a copy through read and write, or reading alone.
// A durable copy writes each file as the tools write an output: under
// another name, synced, renamed to its own, and the folder synced.
int Copy(const std::vector<std::string>& sources, const std::string& folder, bool durable = false)
{
    std::vector<char> block(kBlock);
    for (const std::string& source : sources) {
        const int in = ::open(source.c_str(), O_RDONLY);
        const std::string target = folder + "/" + fs::path(source).filename().string();
        const std::string written
            = durable ? folder + "/.neu-" + fs::path(source).filename().string() : target;
        const int out = folder.empty() ? -1 : ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || (!folder.empty() && out < 0))
            return 1;
        for (ssize_t got; (got = ::read(in, block.data(), block.size())) != 0;) {
            if (got < 0)
                return 1;
            if (out >= 0 && ::write(out, block.data(), static_cast<std::size_t>(got)) != got)
                return 1;
        }
        ::close(in);
        if (durable && (::fsync(out) != 0 || ::rename(written.c_str(), target.c_str()) != 0))
            return 1;
        if (out >= 0 && ::close(out) != 0)
            return 1;
        if (durable) {
            const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0)
                return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        self = fs::read_symlink("/proc/self/exe").string();
        std::vector<std::string> arguments(argv + 1, argv + argc);
        if (!arguments.empty() && arguments[0] == "--none")
            return 0;
        if (arguments.size() >= 3 && arguments[0] == "--copy")
            return Copy({arguments.begin() + 1, arguments.end() - 1}, arguments.back());
        if (arguments.size() >= 3 && arguments[0] == "--durable-copy")
            return Copy({arguments.begin() + 1, arguments.end() - 1}, arguments.back(), true);
        if (arguments.size() == 2 && arguments[0] == "--read")
            return Copy({arguments[1]}, "");
        int repeat = 5;
        // kt_bench --anki and kt_bench --start measure only that part.
        auto measure = Measure;
        if (!arguments.empty() && (arguments[0] == "--anki" || arguments[0] == "--start")) {
            measure = arguments[0] == "--anki" ? MeasureAnki : MeasureStartOnly;
            arguments.erase(arguments.begin());
        }
        while (arguments.size() >= 2 && (arguments[0] == "--repeat" || arguments[0] == "--kartei")) {
            if (arguments[0] == "--repeat")
                repeat = std::max(1, std::stoi(arguments[1]));
            else
                kartei = fs::absolute(arguments[1]).string();
            arguments.erase(arguments.begin(), arguments.begin() + 2);
        }
        if (!arguments.empty()) {
            fs::create_directories(arguments[0]);
            return measure(repeat, fs::absolute(arguments[0]));
        }
        std::string pattern = (fs::temp_directory_path() / "kt-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder in " + fs::temp_directory_path().string());
        const int result = measure(repeat, pattern);
        fs::current_path("/");
        fs::remove_all(pattern);
        return result;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kt_bench: %s\n", failure.what());
        return 1;
    }
}
