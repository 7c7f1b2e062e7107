// Opens a generated card file of 65535 records in the viewer's window, as a
// user would, and reports the time it took and the peak memory of the
// process, on Qt's offscreen platform; then sorts, types a search term key by
// key and scrolls through every row; then edits a card in the pane below key
// by key, against a budget of 16 ms of CPU a key (one frame), and saves the
// file with one card changed, beside a copy of the file written to the disk
// as a save writes it (write, sync, rename, sync the folder). Not a test:
// the figures depend on the machine.
//
//   kt_zeigen_measure [--full]
// --full fills all twelve lines of every card to 60 characters, the largest
// text a card file can hold; without it a card has one or two short lines a
// side, as vocabulary files do.
#include "card/karte.h"
#include "rtl/file_layer.h"
#include "side_editor.h"
#include "testing/card_files.h"
#include "viewer_parts.h"
#include "viewer_window.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TKarte GeneratedCard(std::uint16_t nummer, bool full)
{
    const std::string n = std::to_string(nummer);
    if (!full)
        return TextCard(nummer, {"Wort " + n, nummer % 3 == 0 ? "zweite Zeile" : ""}, {"word " + n});
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back((n + " " + std::string(60, static_cast<char>('a' + i))).substr(0, 60));
    return TextCard(nummer, lines, lines);
}

std::string WriteCardFile(const QString& folder, bool full)
{
    const std::string name = QDir(folder).filePath("messung.vk").toStdString();
    std::ofstream out(name, std::ios::binary);
    for (std::uint64_t k = 0; k < kMaxRecords; ++k) {
        const TKarte card = GeneratedCard(static_cast<std::uint16_t>(k), full);
        out.write(reinterpret_cast<const char*>(&card), sizeof card);
    }
    return name;
}

// The floor of a save: the file's bytes written to a new file, synced,
// renamed over the name and the folder synced, as a save does it.
void WriteToDisk(const std::string& bytes, const QString& folder)
{
    const std::string temporary = QDir(folder).filePath("kopie.tmp").toStdString();
    const std::string name = QDir(folder).filePath("kopie.vk").toStdString();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    ::fsync(fd);
    ::close(fd);
    std::rename(temporary.c_str(), name.c_str());
    const int dir = ::open(folder.toStdString().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

struct Took {
    double wall = 0;
    double cpu = 0;
};

// The step and the events it leaves behind (the table painted again).
template <class Step>
Took Measure(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuMilliseconds();
    step();
    QApplication::processEvents();
    const double cpu = CpuMilliseconds() - cpuStart;
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), cpu};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool full = argc > 1 && std::strcmp(argv[1], "--full") == 0;
    const QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const std::string file = WriteCardFile(work.path(), full);
    QSettings settings(work.filePath("kt_zeigen.ini"), QSettings::IniFormat);

    ViewerWindow window(SystemFiles(), settings);
    window.resize(960, 640);
    window.show();
    QApplication::processEvents();
    const long before = PeakKilobytes();
    const Took open = Measure([&] { window.Open(QString::fromStdString(file)); });
    const long after = PeakKilobytes();
    const ViewerParts parts(window);
    QTableView* table = parts.Table();
    QLineEdit* search = parts.Search();
    QAbstractItemModel& shown = *table->model();
    const int rows = shown.rowCount();

    const Took sort = Measure([&] { table->sortByColumn(2, Qt::AscendingOrder); });
    const Took unsort = Measure([&] { table->sortByColumn(-1, Qt::AscendingOrder); });

    // Typed key by key into the field, as a user types: "7" keeps a scattered
    // third of the rows, "73" fewer, the backspaces bring them back, "ZEILE"
    // keeps every third card (their second line); on full cards "FFFX" keeps
    // every card up to its last key, which keeps none. Then the search is cleared.
    search->setFocus();
    std::vector<std::pair<std::string, Took>> keys;
    const auto type = [&](const std::string& label, Qt::Key key, char text) {
        keys.emplace_back(label, Measure([&] {
                              if (text)
                                  QTest::keyClicks(search, QString(QChar(text)));
                              else
                                  QTest::keyClick(search, key);
                          }));
    };
    type("7", Qt::Key_7, '7');
    const int keptBy7 = shown.rowCount();
    type("3", Qt::Key_3, '3');
    type("Backspace", Qt::Key_Backspace, 0);
    type("Backspace", Qt::Key_Backspace, 0);
    for (const char c : std::string(full ? "FFFX" : "ZEILE"))
        type(std::string(1, c), Qt::Key_unknown, c);
    const int keptByWord = shown.rowCount();
    search->clear();
    QApplication::processEvents();

    // Scrolling: the table shown at 200 places from the first row to the last.
    QScrollBar* bar = table->verticalScrollBar();
    std::vector<double> frames;
    const Took scroll = Measure([&] {
        for (int step = 0; step <= 200; ++step) {
            const auto start = std::chrono::steady_clock::now();
            bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) * step / 200);
            table->viewport()->repaint();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    });
    const long last = PeakKilobytes();

    // A card in the middle edited in the pane, key by key, as a user types.
    table->setFocus();
    table->selectRow(static_cast<int>(kMaxRecords / 2));
    QTest::keyClick(table, Qt::Key_F2);
    SideEditor* front = parts.Detail()->Front;
    std::vector<double> typed;
    for (const char c : std::string("Quarkspeise")) {
        const Took key = Measure([&] { QTest::keyClicks(front, QString(QChar(c))); });
        typed.push_back(key.cpu);
    }
    std::sort(typed.begin(), typed.end());
    // Saved with Ctrl+S from the pane, beside the floor, in turns, the best
    // of five: a sync's time varies with what else the disk does.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    double save = 1e9;
    double copy = 1e9;
    for (int round = 0; round < 5; ++round) {
        QTest::keyClicks(front, "x");
        save = std::min(save, Measure([&] { QTest::keyClick(front, Qt::Key_S, Qt::ControlModifier); }).wall);
        copy = std::min(copy, Measure([&] { WriteToDisk(bytes, work.path()); }).wall);
    }

    const double fileKilobytes = static_cast<double>(kMaxRecords * kCardSize) / 1024;
    std::printf("file: %llu records, %.0f KiB (%s)\n", static_cast<unsigned long long>(kMaxRecords),
                fileKilobytes, full ? "every line full" : "vocabulary lines");
    std::printf("rows shown: %d\n", rows);
    std::printf("open (read, model, first layout): %.0f ms (CPU %.0f ms)\n", open.wall, open.cpu);
    std::printf("peak memory: %ld KiB before opening, %ld KiB after (+%ld KiB, %.2f x the file)\n", before,
                after, after - before, static_cast<double>(after - before) / fileKilobytes);
    std::printf("sort by Vorderseite: %.0f ms (CPU %.0f ms); back to the file's order: %.0f ms\n", sort.wall,
                sort.cpu, unsort.wall);
    double most = 0;
    double sum = 0;
    std::printf("search typed key by key (CPU ms a key):");
    for (const auto& [label, took] : keys) {
        std::printf(" %s %.0f", label.c_str(), took.cpu);
        most = std::max(most, took.cpu);
        sum += took.cpu;
    }
    std::printf("\n  most %.0f ms, mean %.0f ms; \"7\" kept %d rows, the last term %d\n", most,
                sum / static_cast<double>(keys.size()), keptBy7, keptByWord);
    std::sort(frames.begin(), frames.end());
    std::printf("scrolling all rows in 200 steps: %.0f ms; a step: median %.1f ms, slowest %.1f ms\n",
                scroll.wall, frames[frames.size() / 2], frames.back());
    std::printf("peak memory at the end: %ld KiB\n", last);
    std::printf(
        "a key typed into a card's front (CPU ms): median %.1f, slowest %.1f; budget 16 (one frame)\n",
        typed[typed.size() / 2], typed.back());
    std::printf("Ctrl+S with one card changed: %.0f ms; the file written to the disk (write, sync, rename, "
                "sync the folder): %.0f ms; %.2f x, allowed 2 x\n",
                save, copy, save / copy);
    return rows == static_cast<int>(kMaxRecords) ? 0 : 1;
}
