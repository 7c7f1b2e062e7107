#include "anki_figure.h"

#include "bench_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives the header card's back the label language, so that each file is of
// a language pair of its own and its cards are notes of their own.
void LabelHeader(const std::string& path, const std::string& language)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(367); // the header card's back, its first line's length byte
    file.put(static_cast<char>(language.size()));
    file.write(language.data(), static_cast<std::streamsize>(language.size()));
}

} // namespace

void PrintAnkiFigure(const std::string& karteiBinary, const TimedRun& run)
{
    std::vector<std::string> cards;
    for (int k = 0; k < 4; ++k) {
        cards.push_back("anki-65535-" + std::to_string(k + 1) + ".vk");
        WriteCardFile(cards.back(), 65535);
        LabelHeader(cards.back(), "Sprache " + std::to_string(k + 1));
    }
    struct Row {
        std::string what;
        TimedRunResult result;
        double megabytes = 0;
    };
    const auto exported = [&](const std::string& format, const std::string& output, std::size_t files) {
        fs::remove(output);
        std::vector<std::string> arguments
            = {karteiBinary, "export", "--ersetzen", "--format", format, "-o", output};
        arguments.insert(arguments.end(), cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(files));
        const TimedRunResult result = run(arguments);
        const double megabytes = static_cast<double>(fs::file_size(output)) / 1e6;
        fs::remove(output);
        return Row{format + (files > 1 ? ", four files" : ""), result, megabytes};
    };
    const Row rows[] = {
        exported("csv", "anki-65535.csv", 1),     exported("anki", "anki-65535.txt", 1),
        exported("apkg", "anki-65535.apkg", 1),   exported("anki", "anki-4x65535.txt", 4),
        exported("apkg", "anki-4x65535.apkg", 4),
    };
    std::printf(
        "\nkartei export of a card file of 65,535 records (%.1f MB): the Anki forms beside CSV, and of "
        "four such files.\n\n",
        static_cast<double>(fs::file_size(cards[0])) / 1e6);
    std::printf("| format | ms | peak MiB | MB written | ms per 1,000 cards |\n|---|---:|---:|---:|---:|\n");
    for (const Row& row : rows)
        std::printf("| %s | %.1f | %.1f | %.1f | %.2f |\n", row.what.c_str(), row.result.milliseconds,
                    row.result.peakMiB, row.megabytes,
                    row.result.milliseconds
                        / (row.what.find("four") != std::string::npos ? 4 * 65.534 : 65.534));
    std::printf("\nPackage/CSV: %.2f× the time (at most 3×), %.2f× the size.\n",
                rows[2].result.milliseconds / rows[0].result.milliseconds,
                rows[2].megabytes / rows[0].megabytes);
    std::printf("Four files beside one: the text %+.1f MiB, the package %+.1f MiB of peak memory (one file "
                "is %.1f MB).\n",
                rows[3].result.peakMiB - rows[1].result.peakMiB,
                rows[4].result.peakMiB - rows[2].result.peakMiB,
                static_cast<double>(fs::file_size(cards[0])) / 1e6 / 1.048576);
    for (const std::string& file : cards)
        fs::remove(file);
}
