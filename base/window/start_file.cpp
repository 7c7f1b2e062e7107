#include "window/start_file.h"

#include "window/file_names.h"

#include <QTextStream>

#include <filesystem>
#include <unistd.h>

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

namespace {

// The argument as a full path shown as text when it names a readable file;
// anything else is named in a message on errors.
std::optional<QString> ReadableStartFile(const std::string& program, const std::string& argument,
                                         QTextStream& errors)
{
    namespace fs = std::filesystem;
    const fs::path file = argument;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    QString problem;
    if (!fs::exists(status))
        problem = "gibt es nicht";
    else if (!fs::is_regular_file(status))
        problem = "ist keine Datei";
    else if (::access(file.c_str(), R_OK) != 0)
        problem = "ist nicht lesbar";
    if (!problem.isEmpty()) {
        errors << ReadableFileName(fs::path(program).filename().native()) << ": „"
               << ReadableFileName(argument) << "“ " << problem << "; das Fenster öffnet ohne diese Datei.\n";
        errors.flush();
        return std::nullopt;
    }
    return ReadableFileName(fs::absolute(file, error).lexically_normal().native());
}

} // namespace

std::optional<QString> StartFile(const std::vector<std::string>& arguments, QTextStream& errors)
{
    if (arguments.size() < 2)
        return std::nullopt;
    return ReadableStartFile(arguments[0], arguments[1], errors);
}

QStringList StartFiles(const std::vector<std::string>& arguments, QTextStream& errors)
{
    QStringList files;
    for (std::size_t k = 1; k < arguments.size(); ++k)
        if (const std::optional<QString> file = ReadableStartFile(arguments[0], arguments[k], errors))
            files << *file;
    return files;
}
