#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// The file a program was started with, as a file manager passes it ("Open
// with"): the first argument after the program's name, as a full path, when
// it names a readable file. Anything else is ignored with a message on errors,
// and the window opens as without it.
std::optional<QString> StartFile(const QStringList& arguments, QTextStream& errors);

// Hands the start file to the form's file dialog OpenDialog1, when the form
// has one: its first Execute starts in the file's folder with the file selected.
template <class Form>
void HandStartFile(Form& form, const QString& file)
{
    if constexpr (requires { form.OpenDialog1.StartWith(file); })
        form.OpenDialog1.StartWith(file);
}
