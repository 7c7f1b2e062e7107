// Times each tool's operation on generated files beside /bin/cp copying the
// bytes that the operation reads, measured in the same run. Every
// measurement is a process of its own (this program started again with
// --run, or cp), so both pay one process start and the peak memory is the
// process's own; the best of several runs counts.
//
//   kt_bench [--repeat N] [folder]
//
// The files go into folder (default: a new folder in $TMPDIR, removed at the end).

#include "anki_figure.h"
#include "bench_files.h"
#include "tool_operations.h"
#include "upgrade_name.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kSizes[] = {1000, 10000, 65535};
const char* const kOperations[] = {"turn", "divide", "join", "upgrade"};

struct Timing {
    double milliseconds = 0;
    double peakMiB = 0;
};

// Runs the program to its end, timed from the start of the process.
Timing RunProcess(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::fflush(stdout); // the child would write out what the buffer holds
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout); // cp --version says who it is
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        throw std::runtime_error("cannot start " + arguments[0]);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
    return {took.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The fastest of repeat runs, each after clean() has removed what the last
// one wrote, so that every run writes new files.
template <typename Clean>
Timing Best(int repeat, const std::vector<std::string>& arguments, Clean clean)
{
    Timing best{1e300, 0};
    for (int i = 0; i < repeat; ++i) {
        clean();
        const Timing run = RunProcess(arguments);
        best.milliseconds = std::min(best.milliseconds, run.milliseconds);
        best.peakMiB = std::max(best.peakMiB, run.peakMiB);
    }
    clean();
    return best;
}

// The files that an operation reads, and those it writes.
std::vector<std::string> Sources(const std::string& operation, const BenchFiles& files)
{
    if (operation == "join")
        return {files.firstHalf, files.secondHalf};
    if (operation == "upgrade")
        return {files.old};
    return {files.cards};
}

std::vector<std::string> Outputs(const std::string& operation, const BenchFiles& files)
{
    const std::string stem = files.cards.substr(0, files.cards.size() - 3);
    if (operation == "turn")
        return {stem + ".vkx"};
    if (operation == "divide")
        return {stem + ".vs1", stem + ".vs2"};
    if (operation == "join")
        return {files.firstHalf.substr(0, files.firstHalf.size() - 3) + ".vkc"};
    return {UpgradeName(files.old)};
}

// What cp copies beside an operation: the files it reads; for the upgrader,
// which writes more than twice the bytes it reads, a card file as large as
// its output, so that the floor moves as many bytes as the tool does.
std::vector<std::string> Floor(const std::string& operation, const BenchFiles& files)
{
    if (operation == "upgrade")
        return {files.cards};
    return Sources(operation, files);
}

void RemoveAll(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        fs::remove(name);
}

int Measure(int repeat, const fs::path& folder)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    fs::current_path(folder);
    fs::create_directory("cp");
    std::printf("Folder %s; each figure the best of %d runs, each run a process of its own.\n",
                folder.c_str(), repeat);
    std::printf("Baseline: /bin/cp of the files the operation reads, into a folder beside them; for the\n"
                "upgrader, of a card file as large as the one it writes.\n\n");
    const Timing start = Best(repeat, {self, "--run", "none", "0"}, [] {});
    const Timing cpStart = Best(repeat, {"/bin/cp", "--version"}, [] {});
    std::printf("A process that does nothing: kt_bench %.2f ms, cp %.2f ms.\n\n", start.milliseconds,
                cpStart.milliseconds);

    std::printf(
        "| cards | operation | MB read | MB written | tool ms | cp ms | tool/cp | tool ms per 1,000 cards "
        "| tool peak MiB | cp peak MiB |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const std::uint32_t records : kSizes) {
        const BenchFiles files(records);
        WriteCardFile(files.cards, records);
        WriteCardFile(files.firstHalf, records / 2);
        WriteCardFile(files.secondHalf, records - records / 2 + 1);
        WriteOldFile(files.old, records);
        for (const std::string operation : kOperations) {
            const std::vector<std::string> sources = Sources(operation, files);
            double bytes = 0;
            for (const std::string& source : sources)
                bytes += static_cast<double>(fs::file_size(source));
            const std::vector<std::string> outputs = Outputs(operation, files);
            double written = 0;
            const Timing tool = Best(repeat, {self, "--run", operation, std::to_string(records)}, [&] {
                double sum = 0; // what the last run wrote
                for (const std::string& output : outputs)
                    if (fs::exists(output))
                        sum += static_cast<double>(fs::file_size(output));
                written = std::max(written, sum);
                RemoveAll(outputs);
            });
            std::vector<std::string> cp{"/bin/cp"};
            const std::vector<std::string> floor = Floor(operation, files);
            cp.insert(cp.end(), floor.begin(), floor.end());
            cp.push_back("cp/");
            const Timing copy = Best(repeat, cp, [] {
                for (const auto& entry : fs::directory_iterator("cp"))
                    fs::remove(entry.path());
            });
            std::printf("| %u | %s | %.1f | %.1f | %.2f | %.2f | %.2f | %.3f | %.1f | %.1f |\n", records,
                        operation.c_str(), bytes / 1e6, written / 1e6, tool.milliseconds, copy.milliseconds,
                        tool.milliseconds / copy.milliseconds, tool.milliseconds * 1000.0 / records,
                        tool.peakMiB, copy.peakMiB);
            std::fflush(stdout);
        }
        RemoveAll({files.cards, files.firstHalf, files.secondHalf, files.old});
    }
    PrintAnkiFigure(KARTEI_BINARY, [&](const std::vector<std::string>& arguments) {
        return Best(repeat, arguments, [] {}).milliseconds;
    });
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (arguments.size() == 3 && arguments[0] == "--run") {
            if (arguments[1] != "none")
                RunOperation(arguments[1], BenchFiles(static_cast<std::uint32_t>(std::stoul(arguments[2]))));
            return 0;
        }
        int repeat = 10;
        std::size_t next = 0;
        if (arguments.size() >= 2 && arguments[0] == "--repeat") {
            repeat = std::max(1, std::stoi(arguments[1]));
            next = 2;
        }
        if (next < arguments.size()) {
            fs::create_directories(arguments[next]);
            return Measure(repeat, fs::absolute(arguments[next]));
        }
        std::string pattern = (fs::temp_directory_path() / "kt-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder in " + fs::temp_directory_path().string());
        const int result = Measure(repeat, pattern);
        fs::current_path("/");
        fs::remove_all(pattern);
        return result;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kt_bench: %s\n", failure.what());
        return 1;
    }
}
