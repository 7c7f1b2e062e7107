// Times the start of each tool's window beside a bare Qt window: every start
// is a process of its own (this program started again with --run), from the
// fork until the window is shown and painted once, on Qt's offscreen
// platform. The median of several runs counts, each kind in turn so that a
// busy moment of the machine falls on all of them alike. Not a test: the
// figures depend on the machine.
//
//   kt_window_start [--repeat N]
#include "kt_kettenU.h"
#include "kt_teilenU.h"
#include "kt_wandelnU.h"
#include "kt_wendenU.h"
#include "tool_list.h"
#include "viewer_application.h"
#include "viewer_window.h"
#include "window/application.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The two Qt windows to compare with, then every tool of the list of tools.
std::vector<std::string> Windows()
{
    std::vector<std::string> windows{"bare", "text"};
    for (const ListedTool& tool : kToolList)
        windows.emplace_back(tool.program);
    return windows;
}

// Shows the window and paints it once, as the event loop would first do.
int ShowOnce(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    QApplication::processEvents();
    return window.isVisible() ? 0 : 1;
}

// A tool's window, shown once, with its own icon, built in at every size of
// the icon theme (ProgramIcon).
int ShowToolOnce(QWidget& window)
{
    const int status = ShowOnce(window);
    if (status == 0 && QApplication::windowIcon().availableSizes().size() < 8) {
        std::fprintf(stderr, "kt_window_start: %s started without its built-in icon\n",
                     qPrintable(QCoreApplication::applicationName()));
        return 3;
    }
    return status;
}

// What the tool's main does up to its event loop; the icon is the tool's,
// which the application finds by the program's name.
template <class Form>
int StartTool(const std::string& window, int argc, char** argv)
{
    TApplication application(argc, argv);
    QApplication::setWindowIcon(ProgramIcon(QString::fromStdString(window)));
    application.Initialize();
    return ShowToolOnce(application.CreateForm<Form>());
}

int Start(const std::string& window, int argc, char** argv)
{
    if (window == "kt_wandeln")
        return StartTool<Tkt_wandeln>(window, argc, argv);
    if (window == "kt_wenden")
        return StartTool<TKlapp>(window, argc, argv);
    if (window == "kt_teilen")
        return StartTool<TSplit>(window, argc, argv);
    if (window == "kt_ketten")
        return StartTool<TCombi>(window, argc, argv);
    QApplication qt(argc, argv);
    if (window == "bare" || window == "text") {
        QWidget bare;
        bare.resize(400, 300);
        if (window == "text")
            new QLabel("Eine Zeile Text", &bare);
        return ShowOnce(bare);
    }
    if (window == "kt_zeigen") {
        SetUpViewerApplication();
        QSettings settings;
        ViewerWindow viewer(SystemFiles(), settings);
        return ShowToolOnce(viewer);
    }
    // A tool added to the list that this program does not know yet.
    std::fprintf(stderr, "kt_window_start: no start for %s; add it to Start in bench/window_start.cpp\n",
                 window.c_str());
    return 2;
}

struct Run {
    double wall = 0;
    double cpu = 0;
};

Run RunProcess(const std::string& self, const std::string& window)
{
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(self.c_str(), self.c_str(), "--run", window.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kt_window_start: the start of %s failed\n", window.c_str());
        std::exit(1);
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {took.count(), ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--run") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        return Start(argv[2], qtArgc, argv);
    }
    const int repeat = argc == 3 && std::string(argv[1]) == "--repeat" ? std::max(1, std::atoi(argv[2])) : 11;
    // The viewer's settings go into a folder of their own, not the user's.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

    const std::vector<std::string> windows = Windows();
    std::vector<std::vector<Run>> runs(windows.size());
    for (int i = 0; i < repeat; ++i)
        for (std::size_t w = 0; w < windows.size(); ++w)
            runs[w].push_back(RunProcess(self, windows[w]));

    std::printf("Window start, offscreen, from the fork until the window is painted; median of %d runs.\n\n",
                repeat);
    std::printf("| window | wall ms | CPU ms | wall / bare | CPU / bare |\n|---|---:|---:|---:|---:|\n");
    double bareWall = 0;
    double bareCpu = 0;
    for (std::size_t w = 0; w < windows.size(); ++w) {
        std::vector<double> wall;
        std::vector<double> cpu;
        for (const Run& run : runs[w]) {
            wall.push_back(run.wall);
            cpu.push_back(run.cpu);
        }
        const double medianWall = Median(wall);
        const double medianCpu = Median(cpu);
        if (w == 0) {
            bareWall = medianWall;
            bareCpu = medianCpu;
        }
        std::printf("| %s | %.1f | %.1f | %.2f | %.2f |\n", windows[w].c_str(), medianWall, medianCpu,
                    medianWall / bareWall, medianCpu / bareCpu);
    }
    return 0;
}
