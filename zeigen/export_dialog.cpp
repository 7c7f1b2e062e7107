#include "export_dialog.h"

#include "window/exception_display.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// By ExportFormat.
const char* const kExtensions[] = {"csv", "txt", "apkg"};

ExportFormat FormatOf(const QString& filter)
{
    return static_cast<ExportFormat>(std::max<qsizetype>(0, ExportFilters().indexOf(filter)));
}

// Qt's save dialog, refusing a name before Qt asks about replacing it.
class ExportFileDialog : public QFileDialog {
public:
    ExportFileDialog(QWidget* parent, std::function<void(const QString&)> refuse)
        : QFileDialog(parent, "Exportieren"), refuse_(std::move(refuse))
    {
    }

    void accept() override
    {
        bool refused = false;
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1)
            Guarded([&] {
                refused = true;
                refuse_(chosen.front());
                refused = false;
            });
        if (!refused)
            QFileDialog::accept();
    }

private:
    std::function<void(const QString&)> refuse_;
};

} // namespace

QStringList ExportFilters()
{
    return {"CSV-Datei (*.csv)", "Anki-Text (*.txt)", "Anki-Paket (*.apkg)"};
}

std::optional<ExportChoice> AskExportFile(QWidget* parent, const QString& cardFile,
                                          const std::function<void(const QString& file)>& refuse)
{
    const QFileInfo card(cardFile);
    ExportFileDialog dialog(parent, refuse);
    // Qt's own dialog on every platform, as the program's open dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(ExportFilters());
    dialog.setDirectory(card.absolutePath());
    dialog.setDefaultSuffix(kExtensions[0]);
    dialog.selectFile(card.completeBaseName() + '.' + kExtensions[0]);
    // The suggested name follows the format picked, as long as it is the suggestion.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, card](const QString& filter) {
        const int format = static_cast<int>(FormatOf(filter));
        dialog.setDefaultSuffix(kExtensions[format]);
        const QStringList selected = dialog.selectedFiles();
        if (selected.size() != 1)
            return;
        for (const char* extension : kExtensions)
            if (QFileInfo(selected.front()).fileName() == card.completeBaseName() + '.' + extension)
                dialog.selectFile(card.completeBaseName() + '.' + kExtensions[format]);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ExportChoice{dialog.selectedFiles().front(), FormatOf(dialog.selectedNameFilter())};
}
