#pragma once

#include "window/start_file.h"

#include <QApplication>
#include <QIcon>

#include <memory>
#include <optional>
#include <vector>

class TForm;

// The program's entry: Initialize, CreateForm, Run. The files named on the
// command line, as a file manager passes them, go to the main window's file
// dialog (StartFiles).
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();

    // Makes Qt's own dialogs and buttons speak German.
    void Initialize();

    // Creates a window of the form class; the first one created is the main
    // window, and closing it ends Run.
    template <class Form>
    Form& CreateForm()
    {
        auto form = std::make_unique<Form>();
        Form& created = *form;
        if (forms_.empty())
            HandStartFiles(created, startFiles_);
        forms_.push_back(std::move(form));
        return created;
    }

    // Shows the main window and runs the event loop until it closes.
    int Run();

private:
    QApplication qt_;
    QStringList startFiles_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The program's icon, built into the program at every size of the icon
// theme (add_card_tool puts <program>'s PNGs into <program>_window's
// resources), so that a start does not search the icon theme for it; the
// desktop finds the same icon in the theme. Empty for a program without one.
QIcon ProgramIcon(const QString& program);

// Loads Qt's German translations into the running application.
void InstallGermanTranslations();

// Qt's file dialog keeps its history, last folder and view in the user's
// settings (~/.config/QtProject.conf); the windows keep no state but their
// outputs, so from here on QSettings of the user's scope lead nowhere that
// can be written. A program that keeps settings of its own names their file.
void KeepNoQtSettings();
