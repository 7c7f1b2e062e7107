#include "kartei_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    return text;
}

// A pseudo-terminal that passes bytes as they are (no LF to CR LF).
struct Terminal {
    int master = -1;
    int slave = -1;

    Terminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        termios raw{};
        if (slave >= 0 && ::tcgetattr(slave, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(slave, TCSANOW, &raw);
        }
    }
    // What has reached it, once the writer has ended.
    std::string Read() const
    {
        std::string text;
        char buffer[65536];
        pollfd ready{master, POLLIN, 0};
        while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }
};

// Standard input, output and error are unnamed temporary files, so that
// neither a full pipe nor a file in the test's folder gets in the way;
// standard output goes elsewhere when asked.
KarteiRun Run(const std::string& program, const std::vector<std::string>& arguments, const std::string& input,
              const OutputTo& to = {})
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int outFd = ::fileno(out);
    int pipeEnds[2] = {-1, -1};
    Terminal terminal;
    if (!to.path.empty()) {
        outFd = ::open(to.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (to.append ? O_APPEND : O_TRUNC),
                       0644);
    } else if (to.closedPipe && ::pipe2(pipeEnds, O_CLOEXEC) == 0) {
        ::close(pipeEnds[0]);
        outFd = pipeEnds[1];
    } else if (to.terminal) {
        outFd = terminal.slave;
    }

    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::fileno(in), 0);
        ::dup2(outFd, 1);
        ::dup2(::fileno(err), 2);
        if (to.fileLimit > 0) {
            const rlimit limit{to.fileLimit, to.fileLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        }
        std::signal(SIGPIPE, to.ignoreSigpipe ? SIG_IGN : SIG_DFL);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    KarteiRun run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            run.signal = WTERMSIG(status);
    }
    run.out = to.terminal ? terminal.Read() : ReadAll(out);
    run.err = ReadAll(err);
    for (const int fd : {pipeEnds[1], terminal.slave, terminal.master, to.path.empty() ? -1 : outFd})
        if (fd >= 0)
            ::close(fd);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return run;
}

} // namespace

KarteiRun Kartei(const std::vector<std::string>& arguments, const std::string& input)
{
    return Run(KARTEI_BINARY, arguments, input);
}

KarteiRun Kartei(const std::vector<std::string>& arguments, const OutputTo& output)
{
    return Run(KARTEI_BINARY, arguments, "", output);
}

std::string Python(const std::vector<std::string>& arguments)
{
    const KarteiRun process = Run(KT_PYTHON3, arguments, "");
    EXPECT_EQ(process.status, 0) << process.err;
    return process.out;
}
