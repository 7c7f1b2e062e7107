#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs a program to its end (program and arguments) and returns its time in
// milliseconds, the best of the runs the caller makes.
using TimedRun = std::function<double(const std::vector<std::string>& arguments)>;

// The Anki package beside the CSV export of the same card file of 65,535
// records, both written by `kartei export` (the program at karteiBinary), in
// the working folder: a table of their times, their ratio and their sizes.
void PrintAnkiFigure(const std::string& karteiBinary, const TimedRun& run);
