#pragma once

#include "window/exception_display.h"
#include "window/open_dialog.h"

#include <QString>
#include <QStringList>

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

// Shows the window and makes it the active one, so that it has the keyboard focus.
void ShowActive(QWidget& window);
