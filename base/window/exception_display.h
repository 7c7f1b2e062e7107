#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The program's name as the message boxes show it: the name it shows its
// user when it gives itself one (QGuiApplication's display name), else its
// file name up to the first ".".
QString ProgramName();

// A failure's text as the message box shows it: a full stop is added when the
// last character sorts after "." (so "?" gets one, "!" and ")" do not).
QString MessageText(const QString& text);

// Shows a failure in a message box titled with the program's name, with the
// error icon. EAbort shows nothing.
void ShowException(const std::exception& failure);

// Runs an event handler so that no exception ever reaches Qt's event loop:
// whatever it throws is shown by ShowException and the window goes on.
void Guarded(const std::function<void()>& handler) noexcept;

// Tests see the message boxes' title and text here instead of a modal box.
// Empty, as in the programs: the message box. Returns the display set before.
using ExceptionDisplay = std::function<void(const QString& title, const QString& text)>;
ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display);
