#include "window/start_file.h"

#include "window/file_names.h"

#include <QTextStream>

#include <filesystem>
#include <unistd.h>

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::optional<QString> StartFile(const std::vector<std::string>& arguments, QTextStream& errors)
{
    if (arguments.size() < 2)
        return std::nullopt;
    namespace fs = std::filesystem;
    const fs::path file = arguments[1];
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
        errors << ReadableFileName(fs::path(arguments[0]).filename().native()) << ": „"
               << ReadableFileName(arguments[1]) << "“ " << problem
               << "; das Fenster öffnet ohne diese Datei.\n";
        errors.flush();
        return std::nullopt;
    }
    return ReadableFileName(fs::absolute(file, error).lexically_normal().native());
}
