#include "export_dialog.h"

#include "window/exception_display.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include <algorithm>
#include <utility>

namespace {

// By ExportFormat.
const char* const kExtensions[] = {"csv", "txt", "apkg", "csv"};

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
    return {"CSV-Datei (*.csv)", "Anki-Text (*.txt)", "Anki-Paket (*.apkg)",
            "CSV für Tabellenprogramme (*.csv)"};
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
    const auto suggested = [stem = card.completeBaseName()](int format) {
        return QString::fromStdString(ExportName(stem.toStdString(), static_cast<ExportFormat>(format)));
    };
    dialog.setDefaultSuffix(kExtensions[0]);
    dialog.selectFile(suggested(0));
    // Qt's own dialog has a grid; the check box goes into a row of its own below it.
    auto* both = new QCheckBox("Für Anki: beide Richtungen (jede Notiz auch mit umgekehrter Karte)", &dialog);
    both->setObjectName("BothDirections");
    both->setEnabled(false);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(both, grid->rowCount(), 0, 1, grid->columnCount());
    // The suggested name follows the format picked, as long as it is the suggestion.
    const auto follow = [&dialog, both, suggested, stem = card.completeBaseName()](const QString& filter) {
        const int format = static_cast<int>(FormatOf(filter));
        dialog.setDefaultSuffix(kExtensions[format]);
        both->setEnabled(IsAnki(static_cast<ExportFormat>(format)));
        const QStringList selected = dialog.selectedFiles();
        if (selected.size() != 1)
            return;
        // Qt may have given the name the new extension already.
        const QString name = QFileInfo(selected.front()).fileName();
        for (int k = 0; k < static_cast<int>(std::size(kExtensions)); ++k)
            if (name == suggested(k) || name == stem + '.' + kExtensions[k])
                dialog.selectFile(suggested(format));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const ExportFormat format = FormatOf(dialog.selectedNameFilter());
    return ExportChoice{dialog.selectedFiles().front(), format,
                        both->isChecked() && IsAnki(format) ? AnkiDirections::Both : AnkiDirections::One};
}
