#pragma once

#include "testing/failing_files.h"

#include <functional>
#include <string>
#include <vector>

// One run of a fault matrix: operation number `operation` (counted from 1)
// fails with `error`; 0 and 0 for the run without a failure. `entry` is the
// failing operation's log entry, for the messages.
struct FaultCase {
    int operation = 0;
    int error = 0;
    std::string entry;
    // The operation comes after the output it touches has its name (the
    // folder's sync, "confirm NAME", or its close): its failure is noted,
    // and the run succeeds all the same.
    bool afterName = false;

    bool Clean() const { return operation == 0; }
    // The run goes through as without a failure.
    bool Succeeds() const { return Clean() || afterName; }
};

// What a tool does in a fault matrix. Each run starts in a fresh working
// directory.
struct FaultScenario {
    // The paths that a run may change; every other file must stay as it was.
    std::vector<std::string> outputs;
    // Writes the files that the run starts from.
    std::function<void()> prepare;
    // Runs the tool and checks what it did, for the failure or the clean run.
    std::function<void(const FaultCase&)> run;
    // The errors to fail each operation with; when empty, every error the file
    // layer knows and one it does not.
    std::vector<int> errors = {};
};

// Runs the scenario once without a failure to count its file operations,
// then once for every operation and every error chosen, with that operation
// failing. After every run no file but the
// outputs has changed and no file is left open; the scenario's own checks
// say the rest.
void ForEveryFault(FailingFiles& files, const FaultScenario& scenario);
