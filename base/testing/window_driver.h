#pragma once

#include "window/exception_display.h"
#include "window/open_dialog.h"

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

// Collects what the failure display would show, instead of a modal message box.
class CapturedMessages {
public:
    CapturedMessages();
    ~CapturedMessages();

    QStringList texts;
    QStringList titles;
};

// Answers a window's file dialog from a queue: a path, or nothing for a
// cancel. Each answer is taken by one Execute.
class DialogAnswers {
public:
    explicit DialogAnswers(TOpenDialog& dialog);
    void Choose(const std::string& path) { answers_.push_back({false, QString::fromStdString(path)}); }
    void Cancel() { answers_.push_back({true, {}}); }
    int Asked() const { return asked_; }
    // The dialog as it stood when it was last executed.
    QString lastFilter;
    QString lastInitialDir;
    QString lastFileName;

private:
    struct Answer {
        bool cancel;
        QString path;
    };
    std::deque<Answer> answers_;
    int asked_ = 0;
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
    void Answer();
    void CheckClosed();

    Key key_;
    QTimer timer_;
    int tries_ = 0;
    QPointer<QFileDialog> answered_;
};

// Shows the window and makes it the active one, so that it has the keyboard focus.
void ShowActive(QWidget& window);
