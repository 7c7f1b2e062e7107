#include "window/open_dialog.h"

#include "window/completing_file_dialog.h"
#include "window/file_names.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>
#include <utility>

namespace {

DialogAnswer& CurrentAnswer()
{
    static DialogAnswer answer;
    return answer;
}

} // namespace

QStringList TOpenDialog::NameFilters() const
{
    QStringList filters;
    const QStringList parts = Filter.split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i].trimmed() + " (" + patterns + ")";
    }
    return filters;
}

void TOpenDialog::Configure(QFileDialog& dialog) const
{
    // Qt's own dialog: its name filters match regardless of letter case.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!startWith_.isEmpty())
        dialog.setDirectory(QFileInfo(startWith_.front()).absolutePath());
    else
        dialog.setDirectory(InitialDir.isEmpty() ? QDir::currentPath() : QDir(InitialDir).absolutePath());
    const QStringList filters = NameFilters();
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const bool listed = FilterIndex >= 1 && FilterIndex <= filters.size();
        dialog.selectNameFilter(filters.at(listed ? FilterIndex - 1 : 0));
    }
    if (!startWith_.isEmpty())
        dialog.selectFile(startWith_.front());
    else if (!FileName.isEmpty())
        dialog.selectFile(FileName);
}

std::optional<QString> TOpenDialog::RunDialog(QWidget* parent)
{
    CompletingFileDialog dialog(parent, DefaultExt);
    Configure(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The dialog hides the patterns, so it names the entry by its description.
    const QString picked = dialog.selectedNameFilter();
    const QStringList filters = NameFilters();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i] == picked || filters[i].startsWith(picked + " (")) {
            FilterIndex = static_cast<int>(i) + 1;
            break;
        }
    }
    return dialog.selectedFiles().front();
}

bool TOpenDialog::Execute(QWidget* parent)
{
    const std::optional<QString> chosen = CurrentAnswer() ? CurrentAnswer()(*this) : RunDialog(parent);
    if (!startWith_.isEmpty())
        startWith_.removeFirst();
    if (!chosen || chosen->isEmpty())
        return false;
    const QFileInfo file(QDir(InitialDir.isEmpty() ? "." : InitialDir).absoluteFilePath(*chosen));
    FileName = file.absoluteFilePath();
    // By its bytes: a folder whose name is no UTF-8 is entered all the same.
    std::error_code ignored;
    std::filesystem::current_path(NativeFileName(file.absolutePath()), ignored);
    return true;
}

DialogAnswer SetDialogAnswer(DialogAnswer answer)
{
    return std::exchange(CurrentAnswer(), std::move(answer));
}
