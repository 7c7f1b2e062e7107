#include "testing/kill_runs.h"

#include "rtl/file_layer.h"
#include "testing/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Stands for a file's bytes: two files of different bytes differ here too
// but for a chance that no test meets.
std::string Digest(const std::string& bytes)
{
    return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
}

int OperationsOf(const ChildEnd& end)
{
    const std::size_t at = end.err.rfind("operations ");
    return at == std::string::npos ? 0 : std::stoi(end.err.substr(at + 11));
}

std::string Before(const std::string& output)
{
    return "vom letzten Mal: " + output;
}

void PutBack(const KilledOperation& operation)
{
    for (const std::string& output : operation.outputs)
        WriteBytes(output, Before(output));
}

} // namespace

ChildEnd RunChild(const std::vector<std::string>& argv, std::chrono::microseconds killAfter)
{
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::FILE* err = std::tmpfile();
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, 1);
        ::dup2(::fileno(err), 2);
        ::execv(arguments[0], arguments.data());
        ::_exit(127);
    }
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
        ::kill(child, SIGKILL); // a child that has ended waits unreaped; this does not reach another
    }
    int status = 0;
    ChildEnd end;
    if (::waitpid(child, &status, 0) == child) {
        end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (WIFEXITED(status))
            end.status = WEXITSTATUS(status);
    }
    std::rewind(err);
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, err)) > 0;)
        end.err.append(buffer, got);
    std::fclose(err);
    return end;
}

void AllowedFiles::Allow(const std::string& name, const std::string& bytes)
{
    states_[name].insert(Digest(bytes));
}

void AllowedFiles::AllowMissing(const std::string& name)
{
    states_[name].insert("");
}

std::size_t AllowedFiles::Check(const std::string& folder, const std::string& label)
{
    namespace fs = std::filesystem;
    std::size_t temporaries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (IsTemporaryName(name))
            ++temporaries;
        else
            EXPECT_TRUE(states_.contains(name)) << label << ": " << name << " is new";
    }
    for (const auto& [name, states] : states_) {
        const fs::path path = fs::path(folder) / name;
        std::string state;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) {
            const std::string key = std::to_string(info.st_dev) + " " + std::to_string(info.st_ino) + " "
                                    + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec)
                                    + "." + std::to_string(info.st_mtim.tv_nsec) + " "
                                    + std::to_string(info.st_ctim.tv_sec) + "."
                                    + std::to_string(info.st_ctim.tv_nsec);
            auto [known, added] = known_.try_emplace(key);
            if (added)
                known->second = Digest(ReadBytes(path.string()));
            state = known->second;
        }
        EXPECT_TRUE(states.contains(state))
            << label << ": " << name << " is " << (state.empty() ? "missing" : "neither as before nor whole");
    }
    return temporaries;
}

void KillThroughout(const KilledProgram& program, const KilledOperation& operation)
{
    AllowedFiles allowed; // as before, or whole
    AllowedFiles whole;   // whole only
    for (const auto& [name, bytes] : operation.sources) {
        WriteBytes(name, bytes);
        allowed.Allow(name, bytes);
        whole.Allow(name, bytes);
    }
    for (const auto& [name, bytes] : operation.between)
        allowed.Allow(name, bytes);
    PutBack(operation);
    const ChildEnd complete = RunChild(program.seam(0, false));
    ASSERT_EQ(complete.status, 0) << complete.err;
    const int operations = OperationsOf(complete);
    // Enough operations for the kill points below to be different ones.
    ASSERT_GT(operations, 12) << complete.err;
    for (const std::string& output : operation.outputs) {
        allowed.Allow(output, Before(output));
        allowed.Allow(output, ReadBytes(output));
        whole.Allow(output, ReadBytes(output));
    }

    // Right before operations spread over the run, and before each of the
    // last ones (sync, publish, close).
    std::vector<int> points;
    for (int k = 1; k <= 8; ++k)
        points.push_back(k * operations / 9);
    for (int last = operations - 4; last <= operations; ++last)
        points.push_back(last);
    for (const int at : points) {
        PutBack(operation);
        const std::string label
            = "killed before operation " + std::to_string(at) + " of " + std::to_string(operations);
        const ChildEnd end = RunChild(program.seam(at, false));
        EXPECT_TRUE(end.killed) << label << "\n" << end.err;
        EXPECT_EQ(allowed.Check(".", label), 0u) << label << ": an unnamed output leaves nothing";
    }

    // Hidden outputs stay behind a kill; the next run removes them.
    for (const int at : {operations / 2, operations - 2}) {
        PutBack(operation);
        const std::string label = "hidden, killed before operation " + std::to_string(at);
        EXPECT_TRUE(RunChild(program.seam(at, true)).killed) << label;
        allowed.Check(".", label);
    }
    EXPECT_EQ(RunChild(program.seam(0, true)).status, 0);
    EXPECT_EQ(whole.Check(".", "hidden, run again after the kills"), 0u);

    // The real program, killed at moments of its run.
    PutBack(operation);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunChild(program.real).status, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    for (const double share : {0.3, 0.6, 0.9}) {
        PutBack(operation);
        const auto after = std::chrono::duration_cast<std::chrono::microseconds>(took * share);
        RunChild(program.real, after);
        allowed.Check(".", "kill -9 after " + std::to_string(after.count()) + " µs");
    }
    EXPECT_EQ(RunChild(program.real).status, 0);
    EXPECT_EQ(whole.Check(".", "kill -9, run again"), 0u);
}
