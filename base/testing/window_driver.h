#pragma once

#include "window/exception_display.h"
#include "window/open_dialog.h"
#include "window/timer.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <string>

// The window layer's test seams, each a hook that one of these objects sets
// for its lifetime and gives back to the one set before when it ends.

// Collects what the failure display would show, instead of a modal message box.
class CapturedMessages {
public:
    CapturedMessages();
    ~CapturedMessages();

    QStringList texts;
    QStringList titles;

private:
    ExceptionDisplay previous_;
};

// Answers every file dialog from a queue: a path, or nothing for a cancel.
// Each answer is taken by one Execute; an empty queue cancels.
class DialogAnswers {
public:
    DialogAnswers();
    ~DialogAnswers();

    void Choose(const std::string& path) { answers_.push_back({false, QString::fromStdString(path)}); }
    void Cancel() { answers_.push_back({true, {}}); }
    int Asked() const { return asked_; }
    // Runs whenever a dialog is asked, before it is answered.
    std::function<void(const TOpenDialog& asked)> onAsked;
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
    DialogAnswer previous_;
};

// Timers tick only when the test says so, never in real time.
class ManualTicks {
public:
    ManualTicks();
    ~ManualTicks();

    // One tick of the timer, as the running timer gives it.
    void Tick(const TTimer& timer);

private:
    std::map<const TTimer*, std::function<void()>> ticks_;
    TimerTicks previous_;
};

// Shows the window and makes it the active one, so that it has the keyboard focus.
void ShowActive(QWidget& window);

// Another window takes the activation and the window gets it back, as a
// window manager hands the focus back to a window once its dialog has closed.
// Qt then puts the focus where the window kept it, or on its first control.
void ActivateAgain(QWidget& window);
