#include "sources.h"

#include "card/file_kinds.h"
#include "command_table.h"
#include "rtl/quoted.h"

#include <algorithm>

namespace {

std::string Listed(const std::vector<std::string>& patterns)
{
    std::string listed;
    for (std::size_t k = 0; k < patterns.size(); ++k)
        listed += (k == 0 ? "" : k + 1 == patterns.size() ? " oder " : ", ") + patterns[k];
    return listed;
}

} // namespace

std::vector<std::string> SourcesOf(FileLayer& files, const Call& call, Outcome& outcome)
{
    const Command* command = FindCommand(call.command);
    if (!command || !command->folderFiles)
        return call.files;
    const std::vector<std::string> patterns = FilePatterns(command->folderFiles);
    std::vector<std::string> sources;
    for (const std::string& argument : call.files) {
        try {
            std::optional<std::vector<std::string>> names = files.FolderNames(argument);
            if (!names) {
                sources.push_back(argument);
                continue;
            }
            std::erase_if(*names, [&](const std::string& name) {
                return !MatchesFilePatterns(name, command->folderFiles);
            });
            if (names->empty()) {
                outcome.Failed("Im Ordner " + Quoted(argument) + " liegt keine Datei " + Listed(patterns));
                continue;
            }
            std::ranges::sort(*names);
            const std::string folder = argument.ends_with('/') ? argument : argument + "/";
            for (const std::string& name : *names)
                sources.push_back(folder + name);
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
        }
    }
    return sources;
}
