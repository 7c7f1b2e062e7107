#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

// The file-open dialog. Filter is given as "description|pattern|description|pattern...";
// patterns match regardless of letter case, since files from DOS days often
// carry upper-case names. A chosen file leaves the working directory in that
// file's folder, so that the next dialog without InitialDir starts there;
// the tools place their outputs by the file's path (OutputFolder), never by
// the working directory.
class TOpenDialog {
public:
    enum Option { ofFileMustExist = 1 };

    QString InitialDir;
    QString Filter;
    // Completes a typed name that has no extension (see CompletingFileDialog).
    QString DefaultExt;
    unsigned Options = 0;
    // The filter entry selected when the dialog opens, counted from 1; Execute
    // keeps the one the user picked with the chosen file.
    int FilterIndex = 1;
    // The chosen file's full path, as text (NativeFileName gives its bytes);
    // also the name the dialog starts with.
    QString FileName;

    // Shows the modal dialog; true when the user chose a file. A cancel changes nothing.
    bool Execute(QWidget* parent);

    // The next Executes start each in the folder of one of these files with
    // that file selected, in their order, whatever InitialDir says; the ones
    // after them start as usual. The files a program was started with come
    // in here, so that Enter chooses each in turn.
    void StartWith(const QStringList& paths) { startWith_ = paths; }

    // The entries of Filter as the dialog lists them: "description (patterns)".
    QStringList NameFilters() const;
    // Sets Qt's dialog up as Execute shows it.
    void Configure(QFileDialog& dialog) const;

private:
    std::optional<QString> RunDialog(QWidget* parent);

    QStringList startWith_;
};

// Tests answer the file dialogs here instead of a person: given the dialog
// being executed, the path chosen, or nothing for a cancel. Empty, as in the
// programs: the dialog is shown. Returns the answer set before.
using DialogAnswer = std::function<std::optional<QString>(const TOpenDialog& asked)>;
DialogAnswer SetDialogAnswer(DialogAnswer answer);
