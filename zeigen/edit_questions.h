#pragma once

#include "edit/card_edits.h"
#include "edit/card_file_on_disk.h"

#include <QString>

#include <optional>
#include <utility>

class QWidget;

// The questions the viewer asks before it loses or overwrites anything.

enum class UnsavedAnswer { Save, Discard, Cancel };
// Before the file shown goes (the window closes, another file or a new one
// comes): "Speichern", "Verwerfen" or "Abbrechen"; Escape cancels.
UnsavedAnswer AskAboutUnsavedChanges(QWidget* parent, const QString& fileName);

enum class ChangedAnswer { Overwrite, SaveAs, Cancel };
// Before a save over a file that another program changed, replaced or
// removed since it was opened or saved: "Überschreiben" (for a removed file
// "Speichern"), "Speichern unter…" or "Abbrechen", which Escape and Enter
// choose.
ChangedAnswer AskAboutChangedFile(QWidget* parent, const QString& fileName, DiskState state);

// The languages of a new card file's fronts and backs, asked for in a
// dialog that takes only names a header card can hold; none for a cancel.
std::optional<std::pair<QString, QString>> AskLanguages(QWidget* parent);

// What to find and what to put in its place, in which sides, with or
// without regard to letter case, asked for in a dialog; none for a cancel.
std::optional<ReplaceText::Request> AskReplace(QWidget* parent);
