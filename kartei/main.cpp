#include "command_line.h"
#include "commands.h"
#include "outcome.h"
#include "standard_output.h"

#include <exception>
#include <map>

namespace {

int Run(const Parsed& parsed)
{
    if (!parsed.Run())
        return parsed.exitStatus;
    using Command = int (*)(FileLayer&, const Call&);
    const std::map<std::string, Command> commands = {
        {"zeigen", Zeigen}, {"pruefen", Pruefen}, {"export", Export}, {"import", Import},
        {"wenden", Wenden}, {"teilen", Teilen},   {"ketten", Ketten}, {"wandeln", Wandeln},
    };
    try {
        return commands.at(parsed.call.command)(SystemFiles(), parsed.call);
    } catch (const std::exception& failure) {
        TellError(parsed.call.command, FailureText(failure));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Parsed parsed = ParseCommandLine(argc, argv);
    int status = Run(parsed);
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
