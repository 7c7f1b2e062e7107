#include "text/text_file.h"

#include <span>

std::string ReadWholeFile(FileLayer& files, const std::string& name)
{
    ScopedFile file(files, files.OpenSource(name));
    std::string text(files.Size(*file), '\0');
    // The file may have shrunk since its size was taken; what was read counts.
    text.resize(files.ReadAt(*file, 0, std::as_writable_bytes(std::span(text))));
    file.Close();
    return text;
}

void WriteWholeFile(FileLayer& files, const std::string& name, std::string_view bytes,
                    ExistingOutput existing, unsigned permissions)
{
    ScopedFile file(files, files.CreateOutput(name, existing, permissions));
    files.WriteAt(*file, 0, std::as_bytes(std::span(bytes.data(), bytes.size())));
    files.Sync(*file);
    files.Publish(*file);
    file.Close();
}
