#include "command_line.h"
#include "command_table.h"
#include "outcome.h"
#include "standard_output.h"

#include <exception>

namespace {

int Run(const Parsed& parsed)
{
    if (!parsed.Run())
        return parsed.exitStatus;
    try {
        return FindCommand(parsed.call.command)->run(SystemFiles(), parsed.call);
    } catch (const std::exception& failure) {
        TellError(parsed.call.command, FailureText(failure));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Out().GuardClosed();
    const Parsed parsed = ParseCommandLine(argc, argv);
    int status = Run(parsed);
    // An output that stands under its name is no failure, even where the
    // disk could not confirm the name; the user hears what stands.
    for (const std::string& note : TakeUnconfirmed())
        TellError(parsed.call.command, "Warnung: " + note);
    // What is still held goes out now; a failure here is the command's
    // failure, even after its success line.
    try {
        Out().Close();
    } catch (const std::exception& failure) {
        TellError(parsed.call.command, FailureText(failure));
    }
    if (Out().Failed() && status == 0)
        status = 1;
    return status;
}
