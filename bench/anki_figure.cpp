#include "anki_figure.h"

#include "bench_files.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

void PrintAnkiFigure(const std::string& karteiBinary, const TimedRun& run)
{
    const std::string cards = "anki-65535.vk";
    WriteCardFile(cards, 65535);
    const auto exported = [&](const std::string& format, const std::string& output) {
        fs::remove(output);
        const double milliseconds
            = run({karteiBinary, "export", "--ersetzen", "--format", format, "-o", output, cards});
        const double megabytes = static_cast<double>(fs::file_size(output)) / 1e6;
        fs::remove(output);
        return std::make_pair(milliseconds, megabytes);
    };
    const auto [csvMs, csvMB] = exported("csv", "anki-65535.csv");
    const auto [packageMs, packageMB] = exported("apkg", "anki-65535.apkg");
    std::printf(
        "\nkartei export of a card file of 65,535 records (%.1f MB): the Anki package beside CSV.\n\n",
        static_cast<double>(fs::file_size(cards)) / 1e6);
    std::printf("| format | ms | MB written | ms per 1,000 cards |\n|---|---:|---:|---:|\n");
    std::printf("| csv | %.1f | %.1f | %.2f |\n", csvMs, csvMB, csvMs / 65.534);
    std::printf("| apkg | %.1f | %.1f | %.2f |\n", packageMs, packageMB, packageMs / 65.534);
    std::printf("\nPackage/CSV: %.2f× the time, %.2f× the size.\n", packageMs / csvMs, packageMB / csvMB);
    fs::remove(cards);
}
