#include "charset/printable.h"
#include "commands.h"
#include "edit/card_file_on_disk.h"
#include "outcome.h"
#include "standard_output.h"

#include <span>

int NewCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("neu");
    const std::string& name = call.files.front();
    try {
        const TKarte header = NewHeaderCard(call.vorn, call.hinten);
        ScopedFile output(files, files.CreateOutput(name, ExistingOf(call)));
        files.WriteAt(*output, 0, std::as_bytes(std::span(&header, 1)));
        files.Sync(*output);
        files.Publish(*output);
        output.Close();
        Out() << Printable(name) << ": neue Kartei, vorn " << Printable(call.vorn) << ", hinten "
              << Printable(call.hinten) << ", 0 Karten\n";
        Out().Flush();
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}
