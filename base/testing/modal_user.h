#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;
class QFileDialog;

// A user at Qt's real file dialog: once the next one is open, `act` runs on
// it. A dialog still open afterwards is cancelled, so that no test waits for
// a person.
class FileDialogUser {
public:
    explicit FileDialogUser(std::function<void(QFileDialog& dialog)> act);

    bool Acted() const { return acted_; }

private:
    QTimer watch_;
    std::function<void(QFileDialog&)> act_;
    bool acted_ = false;
};

// Answers the next real file dialog, Qt's own as Execute shows it, the way a
// person would: notes the folder it starts in and the files it has selected,
// then presses Enter, or Escape for a cancel. A dialog that stays open after
// that is a failure, and is closed so that the test goes on.
class RealDialogAnswer {
public:
    enum Key { Enter, Escape };
    explicit RealDialogAnswer(Key key);

    bool seen = false;
    QString directory;
    QStringList selected;

private:
    FileDialogUser user_;
};

// Types a name into the dialog's file name field and presses Enter there.
void TypeNameAndEnter(QFileDialog& dialog, const QString& name);

// Clicks the button with the mouse and, in the real file dialog that it
// opens, types the name and presses Enter.
void ClickAndChooseInRealDialog(QWidget* button, const QString& name);

// Picks a filter entry with the arrow keys in the dialog's filter box.
void PickFilterByKeys(QFileDialog& dialog, int index);

// A user who reads the next message box and answers it: closes it, presses
// Enter (its default button), or clicks the button of that text.
class MessageBoxReader {
public:
    enum class Answer { Close, Enter, Click };
    explicit MessageBoxReader(Answer answer = Answer::Close, QString button = {});

    bool shown = false;
    QString title;
    QString text;
    QStringList buttons; // the texts of its buttons
    // How the box's label shows its text.
    Qt::TextFormat format = Qt::AutoText;

private:
    QTimer watch_;
};

// A user who answers the next message box with one of its buttons, clicked
// with the mouse, or with Escape when the text is empty; notes its text.
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(const QString& button);

    bool shown = false;
    QString text;
    QStringList buttons;

private:
    QTimer watch_;
};

// A user at the next modal dialog of that object name: `act` runs on it. A
// dialog still open afterwards is cancelled, so that no test waits.
class DialogUser {
public:
    DialogUser(const QString& name, std::function<void(QDialog& dialog)> act);

    bool Acted() const { return acted_; }

private:
    QTimer watch_;
    std::function<void(QDialog&)> act_;
    bool acted_ = false;
};
