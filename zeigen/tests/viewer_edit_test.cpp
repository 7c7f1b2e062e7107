// Editing in the viewer, through its widgets and the keys a user presses:
// the detail pane, the table's keys, undo, saving, a file changed by another
// program, closing and new files.
#include "edit/edited_cards.h"
#include "side_editor.h"
#include "start_arguments.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/modal_user.h"
#include "testing/window_driver.h"
#include "viewer_parts.h"
#include "viewer_window.h"
#include "vocabulary_cards.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Types text key by key into the focused widget, or the one given; QTest's
// keyClicks knows ASCII only.
void Type(const QString& text, QWidget* into = nullptr)
{
    for (const QChar c : text) {
        QWidget* focused = into != nullptr ? into : QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        const int key = c == '\n' ? Qt::Key_Return : static_cast<int>(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c == '\n' ? QString("\r") : QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, c == '\n' ? QString("\r") : QString(c));
        QApplication::sendEvent(focused, &press);
        QApplication::sendEvent(focused, &release);
    }
}

// Card k of the vocabulary file, numbered for another place.
TKarte Renumbered(std::size_t k, std::uint16_t nummer)
{
    TKarte karte = EnglishCards()[k];
    karte.SetNummer(nummer);
    return karte;
}

// A key pressed on the widget that has the focus, as the keyboard sends it.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
}

class ViewerEditTest : public testing::Test {
protected:
    TempDir dir;
    QSettings settings{QString::fromStdString(dir / "kt_zeigen.ini"), QSettings::IniFormat};
    FailingFiles files;
    CapturedMessages messages;
    std::unique_ptr<ViewerWindow> window = std::make_unique<ViewerWindow>(files, settings);
    const std::string name = dir / "Englisch.vk";

    void SetUp() override
    {
        WriteCards(name, EnglishCards());
        ShowActive(*window);
        OpenStartFile(*window, {"kt_zeigen", name});
        ASSERT_EQ(window->windowTitle(), "Englisch.vk – 3 Karten – Karteiansicht");
    }

    // Clicks a row of the table, with the keys held, and leaves the focus there.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell
            = Parts().Table()->visualRect(Parts().Table()->model()->index(row, CardTableModel::Vorn));
        QTest::mouseClick(Parts().Table()->viewport(), Qt::LeftButton, modifiers, cell.center());
        Parts().Table()->setFocus();
    }

    ViewerParts Parts() const { return ViewerParts(*window); }

    // The window active again, as after a dialog, with the table's focus.
    void Activate()
    {
        ShowActive(*window);
        Parts().Table()->setFocus();
    }

    QString Front() const { return Parts().Detail()->Front->toPlainText(); }

    QStringList Fronts() const
    {
        QStringList fronts;
        for (int row = 0; row < Parts().Table()->model()->rowCount(); ++row)
            fronts << Parts().Table()->model()->index(row, CardTableModel::Vorn).data().toString();
        return fronts;
    }
};

TEST_F(ViewerEditTest, EveryKeyEditsTheCardsAndTheSavedFileIsTheModelsResult)
{
    ClickRow(1);
    Press(Qt::Key_F2); // the front, its text selected
    ASSERT_EQ(QApplication::focusWidget(), Parts().Detail()->Front);
    EXPECT_EQ(Parts().Detail()->Front->textCursor().selectedText(), "Käse");
    Type("Quark");
    EXPECT_EQ(Fronts()[1], "Quark");
    EXPECT_EQ(window->windowTitle(), "Englisch.vk* – 3 Karten – Karteiansicht");
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Parts().Detail()->Back);
    Press(Qt::Key_End);
    Type(" curd\nQuark");
    EXPECT_EQ(Parts().Detail()->Back->toPlainText(), "cheese curd\nQuark");

    // Undo and redo from inside the pane take back the window's edits.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Parts().Detail()->Back->toPlainText(), "cheese");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Front(), "Käse");
    EXPECT_EQ(window->windowTitle(), "Englisch.vk – 3 Karten – Karteiansicht");
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Front(), "Quark");

    // Einfg after the selected card, Enter into its front, Alt+Up moves it up.
    ClickRow(2);
    Press(Qt::Key_Insert);
    EXPECT_EQ(Parts().Table()->currentIndex().row(), 3);
    EXPECT_EQ(Fronts().size(), 5);
    Press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), Parts().Detail()->Front);
    Type("neu");
    Press(Qt::Key_Up, Qt::AltModifier); // from the pane too
    EXPECT_EQ(Fronts(), QStringList({"Englisch", "Quark", "neu", "Straße · die Straßen", "Übung"}));
    ClickRow(2);
    Press(Qt::Key_Down, Qt::AltModifier);
    Press(Qt::Key_Down, Qt::AltModifier);
    Press(Qt::Key_Down, Qt::AltModifier); // at the end: nothing
    EXPECT_EQ(Fronts(), QStringList({"Englisch", "Quark", "Straße · die Straßen", "Übung", "neu"}));

    // Entf removes the selected cards, never the header card.
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Fronts(), QStringList({"Englisch", "Quark", "Übung", "neu"}));
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("Kopfkarte lässt sich nicht löschen"));

    // Strg+S from inside the pane.
    ClickRow(3);
    Press(Qt::Key_F2);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), "Englisch.vk – 3 Karten – Karteiansicht");

    // The same edits on the model alone give the same bytes.
    EditedCards cards(EnglishCards());
    cards.SetSide(1, Side::Vorn, "Quark");
    cards.Insert(3);
    cards.SetSide(3, Side::Vorn, "neu");
    cards.Move({3}, -1);
    cards.Move({2}, +1);
    cards.Move({3}, +1);
    cards.Remove({2});
    EXPECT_EQ(ReadBytes(name), CardFileBytes(cards.Records()));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
}

TEST_F(ViewerEditTest, WhatACardCannotHoldIsRefusedAsItIsTyped)
{
    ClickRow(1);
    Press(Qt::Key_F2);
    Press(Qt::Key_End);
    Type("ł");
    EXPECT_EQ(Front(), "Käse");
    EXPECT_EQ(Parts().Detail()->Front->textCursor().position(), 4);
    EXPECT_EQ(window->statusBar()->currentMessage(),
              "Das Zeichen „ł“ gibt es in Windows-1252 nicht, dem Zeichensatz der Kartei; sie kann es nicht "
              "speichern");
    Type("\n2\n3\n4\n5\n6\n7");
    EXPECT_EQ(Front(), "Käse\n2\n3\n4\n5\n6\n");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Eine Seite hat höchstens 6 Zeilen");
    Type(QString(60, 'x'));
    EXPECT_EQ(Front(), "Käse\n2\n3\n4\n5\n6\n");
}

TEST_F(ViewerEditTest, ClosingWithUnsavedEditsAsksFirst)
{
    ClickRow(1);
    Press(Qt::Key_Delete);
    const std::string before = ReadBytes(name);
    for (const QString answer : {QString(), QString("Abbrechen")}) {
        MessageBoxAnswer user(answer);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(user.shown);
        EXPECT_EQ(QSet(user.buttons.begin(), user.buttons.end()),
                  QSet<QString>({"Speichern", "Verwerfen", "Abbrechen"}));
        EXPECT_TRUE(window->isVisible());
    }
    {
        MessageBoxAnswer user("Verwerfen");
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(
            user.text.startsWith("Die Kartei „Englisch.vk“ hat Änderungen, die nicht gespeichert sind."));
    }
    EXPECT_EQ(ReadBytes(name), before);

    window = std::make_unique<ViewerWindow>(files, settings);
    ShowActive(*window);
    OpenStartFile(*window, {"kt_zeigen", name});
    ClickRow(1);
    Press(Qt::Key_Delete);
    MessageBoxAnswer user("Speichern");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadBytes(name), CardFileBytes({EnglishCards()[0], Renumbered(2, 1), Renumbered(3, 2)}));
}

TEST_F(ViewerEditTest, AFileChangedByAnotherProgramIsNeverOverwrittenUnasked)
{
    ClickRow(1);
    Press(Qt::Key_Delete);
    // Another program adds a card meanwhile.
    std::vector<TKarte> theirs = EnglishCards();
    theirs.push_back(TextCard(4, {"Brot"}, {"bread"}));
    WriteCards(name, theirs);
    {
        MessageBoxAnswer user("Abbrechen");
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(user.text.startsWith("Die Kartei „Englisch.vk“ wurde seit dem Öffnen von einem anderen "
                                         "Programm geändert."));
        EXPECT_EQ(QSet(user.buttons.begin(), user.buttons.end()),
                  QSet<QString>({"Überschreiben", "Speichern unter…", "Abbrechen"}));
    }
    EXPECT_EQ(ReadBytes(name), CardFileBytes(theirs));
    EXPECT_EQ(window->windowTitle(), "Englisch.vk* – 2 Karten – Karteiansicht");
    {
        // Saved elsewhere, the other program's file stays.
        Activate();
        MessageBoxAnswer user("Speichern unter…");
        FileDialogUser saveAs([](QFileDialog& dialog) { TypeNameAndEnter(dialog, "Meine.vk"); });
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(saveAs.Acted());
    }
    EXPECT_EQ(ReadBytes(name), CardFileBytes(theirs));
    EXPECT_EQ(ReadBytes(dir / "Meine.vk"),
              CardFileBytes({EnglishCards()[0], Renumbered(2, 1), Renumbered(3, 2)}));
    EXPECT_EQ(window->windowTitle(), "Meine.vk – 2 Karten – Karteiansicht");

    // Removed meanwhile: asked again, and saved when the user says so.
    Activate();
    ClickRow(1);
    Press(Qt::Key_Delete);
    std::filesystem::remove(dir / "Meine.vk");
    Activate();
    MessageBoxAnswer user("Speichern");
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(user.text.contains("gelöscht oder umbenannt"));
    EXPECT_EQ(ReadBytes(dir / "Meine.vk"), CardFileBytes({EnglishCards()[0], Renumbered(3, 1)}));
}

TEST_F(ViewerEditTest, ANewFileAsksForItsLanguagesAndIsSavedUnderTheNameGiven)
{
    DialogUser languages("LanguagesDialog", [](QDialog& dialog) {
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled());
        auto* vorn = dialog.findChild<QLineEdit*>("Vorn");
        auto* hinten = dialog.findChild<QLineEdit*>("Hinten");
        Type("Deutsch", vorn);
        Type("Ελληνικά", hinten);
        EXPECT_FALSE(ok->isEnabled()); // no Greek in Windows-1252
        hinten->clear();
        Type("Französisch", hinten);
        EXPECT_EQ(vorn->text(), "Deutsch");
        EXPECT_TRUE(ok->isEnabled()) << dialog.findChild<QLabel*>()->text().toStdString();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    Activate();
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(languages.Acted());
    Activate();
    EXPECT_EQ(window->windowTitle(), "Neue Kartei – 0 Karten – Karteiansicht");
    ClickRow(0);
    Press(Qt::Key_Insert);
    Press(Qt::Key_Return);
    Type("Käse");
    Press(Qt::Key_Tab);
    Type("fromage");
    Activate();
    FileDialogUser saveAs([](QFileDialog& dialog) { TypeNameAndEnter(dialog, "FRANZ.vk"); });
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(saveAs.Acted());
    EXPECT_EQ(ReadBytes(dir / "FRANZ.vk"), CardFileBytes({TextCard(0, {"Deutsch"}, {"Franz\xF6sisch"}),
                                                          TextCard(1, {"K\xE4se"}, {"fromage"})}));
    EXPECT_EQ(window->windowTitle(), "FRANZ.vk – 1 Karte – Karteiansicht");
}

TEST_F(ViewerEditTest, SearchAndReplaceOverTheCardsIsOneEditToUndo)
{
    DialogUser replace("ReplaceDialog", [](QDialog& dialog) {
        Type("STRASSE", dialog.findChild<QLineEdit*>("Find"));
        Type("Gasse", dialog.findChild<QLineEdit*>("Replace"));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    Activate();
    Press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(replace.Acted());
    // Letter case aside, byte for byte: "Straße" holds no "STRASSE".
    EXPECT_EQ(window->statusBar()->currentMessage(), "Nichts gefunden");

    DialogUser again("ReplaceDialog", [](QDialog& dialog) {
        Type("straße", dialog.findChild<QLineEdit*>("Find"));
        Type("Gasse", dialog.findChild<QLineEdit*>("Replace"));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    Activate();
    Press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(again.Acted());
    EXPECT_EQ(window->statusBar()->currentMessage(), "2 Mal ersetzt, in 1 Karte");
    EXPECT_EQ(Fronts()[2], "Gasse · die Gassen");
    Activate();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Fronts()[2], "Straße · die Straßen");
    EXPECT_EQ(window->windowTitle(), "Englisch.vk – 3 Karten – Karteiansicht");
}

} // namespace
