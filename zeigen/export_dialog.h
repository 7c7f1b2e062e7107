#pragma once

#include "card_export.h"

#include <QString>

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
// Anki text, then the Anki package. It starts in the card file's folder with
// the file's stem and the format's extension (for a package a name that Anki
// does not take for a whole collection), gives a typed name without one the
// extension of the format picked, and asks itself before an existing file is
// replaced. A check box below, "Für Anki: beide Richtungen", gives each Anki
// note its reverse card as well.
// Nothing for a cancel.
std::optional<ExportChoice> AskExportFile(QWidget* parent, const QString& cardFile);

// The filter entries, in the order of ExportFormat.
QStringList ExportFilters();
