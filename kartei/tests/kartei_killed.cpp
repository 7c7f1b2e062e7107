// kartei's commands on a file layer that kills the process with
// SIGKILL right before its operation number N (counted from 1), as a kill at
// that instant would:
//
//   kartei_killed N [--versteckt] BEFEHL ARGUMENTE...
//
// --versteckt writes every output under a hidden name, as on a file system
// without O_TMPFILE. With N = 0 nothing is killed, and the run's number of
// operations is the last line on standard error. KARTEI_FAILS="ERRNO PREFIX"
// in the environment fails the first operation whose log entry starts with
// PREFIX with that error number instead, and the warnings of outputs that
// could not be confirmed follow as kartei prints them.
#include "command_line.h"
#include "command_table.h"
#include "testing/failing_files.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const int killAt = std::atoi(argv[1]);
    const bool hidden = std::strcmp(argv[2], "--versteckt") == 0;
    FailingFiles files(hidden ? SystemFilesWithHiddenTemporaries() : SystemFiles());
    if (killAt > 0)
        files.RunBefore(
            "", [] { ::raise(SIGKILL); }, killAt - 1);

    // The command line from the command on, with this program's name before it.
    const int skipped = hidden ? 2 : 1;
    argv[skipped] = argv[0];
    const Parsed parsed = ParseCommandLine(argc - skipped, argv + skipped);
    if (!parsed.Run())
        return parsed.exitStatus;
    if (const char* fails = std::getenv("KARTEI_FAILS")) {
        char* prefix = nullptr;
        const long errnum = std::strtol(fails, &prefix, 10);
        files.FailNext(prefix + 1, static_cast<int>(errnum));
    }
    const int status = FindCommand(parsed.call.command)->run(files, parsed.call);
    for (const std::string& note : TakeUnconfirmed())
        std::cerr << "kartei " << parsed.call.command << ": Warnung: " << note << "\n";
    std::cerr << "operations " << files.Log().size() << std::endl;
    return status;
}
