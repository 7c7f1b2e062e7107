#include "testing/fault_matrix.h"

#include "rtl/in_out_error.h"
#include "testing/file_traces.h"
#include "testing/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace {

// Runs one case in a fresh folder; returns the log of its operations.
std::vector<std::string> RunCase(FailingFiles& files, const FaultScenario& scenario, const FaultCase& fault)
{
    TempDir dir;
    scenario.prepare();
    const FolderSnapshot before = SnapshotOf(dir.Path());
    const std::size_t openBefore = OpenDescriptors();
    files.ClearLog();
    files.FailAt(fault.operation, fault.error);
    scenario.run(fault);

    const std::string label = fault.Clean() ? "the run without a failure"
                                            : fault.entry + " failing with " + std::to_string(fault.error);
    EXPECT_FALSE(files.FailurePending()) << label << ": the operation was not reached";
    for (const std::string& path : ChangedPaths(before, SnapshotOf(dir.Path())))
        EXPECT_TRUE(std::ranges::find(scenario.outputs, path) != scenario.outputs.end())
            << label << " changed " << path;
    EXPECT_EQ(OpenDescriptors(), openBefore) << label << " left a file open";
    return files.Log();
}

} // namespace

void ForEveryFault(FailingFiles& files, const FaultScenario& scenario)
{
    const std::vector<std::string> operations = RunCase(files, scenario, {});
    std::vector<int> errors = scenario.errors;
    if (errors.empty()) {
        errors.assign(KnownInOutErrors().begin(), KnownInOutErrors().end());
        errors.push_back(EPROTO); // one without a text of its own
    }
    for (int operation = 1; operation <= static_cast<int>(operations.size()); ++operation) {
        const std::string& entry = operations[operation - 1];
        const bool afterName = entry.starts_with("confirm ")
                               || (entry.starts_with("close ")
                                   && std::find(operations.begin(), operations.begin() + operation,
                                                "publish " + entry.substr(6))
                                          != operations.begin() + operation);
        for (const int error : errors)
            RunCase(files, scenario, {operation, error, entry, afterName});
    }
}
