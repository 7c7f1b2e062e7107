#pragma once

#include "card_export.h"

#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

// Where and how to export: the file chosen and the format of the filter
// entry picked with it.
struct ExportChoice {
    QString file;
    ExportFormat format;
    AnkiDirections directions = AnkiDirections::One;
};

// Qt's save dialog for an export of the card file cardFile: CSV first, then
// Anki text, the Anki package, and the CSV for spreadsheet programs. It starts in the card file's folder with
// the file's stem and the format's extension (for a package a name that Anki
// does not take for a whole collection), gives a typed name without one the
// extension of the format picked, and asks itself before an existing file is
// replaced. A name that `refuse` throws for is refused first, shown as a
// failure, and the dialog stays open for another name, so that nobody is
// asked whether to replace a file that will not be written. A check box
// below, "Für Anki: beide Richtungen", gives each Anki note its reverse card
// as well.
// Nothing for a cancel.
std::optional<ExportChoice> AskExportFile(QWidget* parent, const QString& cardFile,
                                          const std::function<void(const QString& file)>& refuse);

// The filter entries, in the order of ExportFormat.
QStringList ExportFilters();
