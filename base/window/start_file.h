#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QTextStream;

// A program's arguments as the system hands them over: bytes, which Qt's own
// list (QCoreApplication::arguments) would take as UTF-8 and so lose for a
// name that is no UTF-8. Qt's options are already taken out of argv.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The file a program was started with, as a file manager passes it ("Open
// with"): the first argument after the program's name, as a full path shown
// as text (ReadableFileName), when it names a readable file. Anything else is
// ignored with a message on errors, and the window opens as without it.
std::optional<QString> StartFile(const std::vector<std::string>& arguments, QTextStream& errors);

// Hands the start file to the form's file dialog OpenDialog1, when the form
// has one: its first Execute starts in the file's folder with the file selected.
template <class Form>
void HandStartFile(Form& form, const QString& file)
{
    if constexpr (requires { form.OpenDialog1.StartWith(file); })
        form.OpenDialog1.StartWith(file);
}
