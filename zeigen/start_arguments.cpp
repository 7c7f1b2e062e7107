#include "start_arguments.h"

#include "viewer_window.h"
#include "window/file_names.h"
#include "window/start_file.h"

#include <filesystem>

void OpenStartFile(ViewerWindow& window, const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        return;
    std::error_code ignored;
    const std::filesystem::path file = std::filesystem::absolute(arguments[1], ignored).lexically_normal();
    window.Open(ReadableFileName(file.native()));
}

void OpenStartFile(ViewerWindow& window, int argc, char** argv)
{
    OpenStartFile(window, ProgramArguments(argc, argv));
}
