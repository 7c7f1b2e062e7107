#pragma once

#include <functional>
#include <string>
#include <vector>

// What one run of a program took: its time in milliseconds and its peak
// memory, the best of the runs the caller makes.
struct TimedRunResult {
    double milliseconds = 0;
    double peakMiB = 0;
};
using TimedRun = std::function<TimedRunResult(const std::vector<std::string>& arguments)>;

// The Anki forms beside the CSV export of the same card file of 65,535
// records, all written by `kartei export` (the program at karteiBinary), in
// the working folder, and the Anki forms of four such files of different
// language pairs: a table of their times, peak memory and sizes, the
// package's time over the CSV's, and the growth of memory from one file to
// four.
void PrintAnkiFigure(const std::string& karteiBinary, const TimedRun& run);
