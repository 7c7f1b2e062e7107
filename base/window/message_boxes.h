#pragma once

#include <QString>

class QWidget;

// Message boxes beside the failure display (exception_display.h), titled
// like it with the program's name, their text plain, never markup.

// Tells the user something worth knowing beside a success, with the
// information icon, until the user closes the box.
void Tell(QWidget* parent, const QString& text);

// Asks the user a question, with two buttons of the window's own words:
// true when the user takes `yes`; `no` is the default button, and Enter,
// Escape or closing the box answer it, so that a hasty key never takes the
// step asked about.
bool Ask(QWidget* parent, const QString& text, const QString& yes, const QString& no);
