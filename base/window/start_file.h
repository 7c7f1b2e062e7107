#pragma once

#include <QString>
#include <QStringList>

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

// Every file a program was started with, in the order given, as a file
// manager passes several ("Open with" on files chosen together, %F): each
// argument after the program's name taken as StartFile takes the first.
QStringList StartFiles(const std::vector<std::string>& arguments, QTextStream& errors);

// Hands the start files to the form's file dialog OpenDialog1, when the form
// has one: its first Execute starts in the first file's folder with that
// file selected, the next Execute with the second, and so on.
template <class Form>
void HandStartFiles(Form& form, const QStringList& files)
{
    if constexpr (requires { form.OpenDialog1.StartWith(files); })
        form.OpenDialog1.StartWith(files);
}
