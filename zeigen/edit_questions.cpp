#include "edit_questions.h"

#include "edit/side_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

QString Quoted(const QString& fileName)
{
    return "„" + (fileName.isEmpty() ? QString("Neue Kartei") : QFileInfo(fileName).fileName()) + "“";
}

// A field whose text must be a line of a card: the reason it cannot be
// shows below the fields, and OK waits until every field can.
class LineFields {
public:
    // The first `required` fields must not be empty.
    LineFields(QDialogButtonBox* buttons, QLabel* reason, std::size_t required)
        : buttons_(buttons), reason_(reason), required_(required)
    {
        reason_->setWordWrap(true);
    }

    QLineEdit* Add(QLineEdit* field)
    {
        fields_.push_back(field);
        QObject::connect(field, &QLineEdit::textChanged, [this] { Check(); });
        return field;
    }

    void Check()
    {
        QString why;
        for (std::size_t k = 0; k < fields_.size() && why.isEmpty(); ++k) {
            const QString text = fields_[k]->text();
            if (text.isEmpty() && k < required_)
                why = " ";
            else if (auto refusal = SideTextRefusal(text.toStdString()))
                why = QString::fromStdString(*refusal);
        }
        reason_->setText(why.trimmed());
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(why.isEmpty());
    }

private:
    QDialogButtonBox* buttons_;
    QLabel* reason_;
    std::size_t required_;
    std::vector<QLineEdit*> fields_;
};

QDialogButtonBox* OkCancel(QDialog& dialog, const QString& ok)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(ok);
    // Enter in a field confirms, as soon as the fields allow it.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// A warning with three buttons, the last of them the cancel that Escape
// chooses; returns which was clicked (2 when the box was closed otherwise).
int AskWithThreeButtons(QWidget* parent, const QString& text, const QString& informative,
                        const std::array<std::pair<QString, QMessageBox::ButtonRole>, 3>& choices,
                        int defaultChoice)
{
    QMessageBox box(QMessageBox::Warning, "Karteiansicht", text, QMessageBox::NoButton, parent);
    box.setInformativeText(informative);
    std::array<QPushButton*, 3> buttons{};
    for (std::size_t k = 0; k < choices.size(); ++k)
        buttons[k] = box.addButton(choices[k].first, choices[k].second);
    box.setDefaultButton(buttons[defaultChoice]);
    box.setEscapeButton(buttons[2]);
    box.exec();
    const auto clicked = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return clicked == buttons.end() ? 2 : static_cast<int>(clicked - buttons.begin());
}

} // namespace

UnsavedAnswer AskAboutUnsavedChanges(QWidget* parent, const QString& fileName)
{
    constexpr UnsavedAnswer answers[] = {UnsavedAnswer::Save, UnsavedAnswer::Discard, UnsavedAnswer::Cancel};
    return answers[AskWithThreeButtons(
        parent, "Die Kartei " + Quoted(fileName) + " hat Änderungen, die nicht gespeichert sind.",
        "Sollen sie gespeichert werden?",
        {{{"Speichern", QMessageBox::AcceptRole},
          {"Verwerfen", QMessageBox::DestructiveRole},
          {"Abbrechen", QMessageBox::RejectRole}}},
        0)];
}

ChangedAnswer AskAboutChangedFile(QWidget* parent, const QString& fileName, DiskState state)
{
    const QString name = Quoted(fileName);
    QString text;
    QString lost;
    switch (state) {
    case DiskState::Changed:
        text = "Die Kartei " + name + " wurde seit dem Öffnen von einem anderen Programm geändert.";
        lost = "Überschreiben verwirft diese Änderungen.";
        break;
    case DiskState::Replaced:
        text = "An der Stelle der Kartei " + name + " steht seit dem Öffnen eine andere Datei.";
        lost = "Überschreiben ersetzt diese Datei.";
        break;
    default:
        text = "Die Kartei " + name + " wurde seit dem Öffnen gelöscht oder umbenannt.";
        lost = "Speichern legt sie unter diesem Namen neu an.";
        break;
    }
    constexpr ChangedAnswer answers[]
        = {ChangedAnswer::Overwrite, ChangedAnswer::SaveAs, ChangedAnswer::Cancel};
    return answers[AskWithThreeButtons(
        parent, text, lost + " „Speichern unter…“ behält sie und speichert unter einem anderen Namen.",
        {{{state == DiskState::Missing ? "Speichern" : "Überschreiben", QMessageBox::DestructiveRole},
          {"Speichern unter…", QMessageBox::AcceptRole},
          {"Abbrechen", QMessageBox::RejectRole}}},
        2)];
}

std::optional<std::pair<QString, QString>> AskLanguages(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("LanguagesDialog");
    dialog.setWindowTitle("Neue Kartei");
    QDialogButtonBox* buttons = OkCancel(dialog, "Anlegen");
    auto* reason = new QLabel;
    LineFields fields(buttons, reason, 2);
    QLineEdit* vorn = fields.Add(new QLineEdit);
    QLineEdit* hinten = fields.Add(new QLineEdit);
    vorn->setObjectName("Vorn");
    hinten->setObjectName("Hinten");
    vorn->setPlaceholderText("Deutsch");
    hinten->setPlaceholderText("Englisch");
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(new QLabel("Die Kopfkarte nennt die Sprachen der beiden Seiten."));
    layout->addRow("Sprache der &Vorderseiten:", vorn);
    layout->addRow("Sprache der &Rückseiten:", hinten);
    layout->addRow(reason);
    layout->addRow(buttons);
    fields.Check();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{vorn->text(), hinten->text()};
}

std::optional<ReplaceText::Request> AskReplace(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("ReplaceDialog");
    dialog.setWindowTitle("Suchen und Ersetzen");
    QDialogButtonBox* buttons = OkCancel(dialog, "Ersetzen");
    auto* reason = new QLabel;
    LineFields fields(buttons, reason, 1);
    QLineEdit* find = fields.Add(new QLineEdit);
    QLineEdit* replace = fields.Add(new QLineEdit);
    find->setObjectName("Find");
    replace->setObjectName("Replace");
    auto* where = new QComboBox;
    where->setObjectName("Where");
    where->addItems({"Vorder- und Rückseiten", "Vorderseiten", "Rückseiten"});
    auto* matchCase = new QCheckBox("&Groß- und Kleinschreibung beachten");
    matchCase->setObjectName("MatchCase");
    auto* layout = new QFormLayout(&dialog);
    layout->addRow("&Suchen:", find);
    layout->addRow("Ersetzen &durch:", replace);
    layout->addRow("&In:", where);
    layout->addRow(matchCase);
    layout->addRow(reason);
    layout->addRow(buttons);
    fields.Check();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ReplaceText::Request{find->text().toStdString(), replace->text().toStdString(),
                                !matchCase->isChecked(), where->currentIndex() != 2,
                                where->currentIndex() != 1};
}
