#include "window/application.h"

#include "window/exception_display.h"
#include "window/form.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

// Qt takes its own options (-platform, -style, ...) out of argc and argv first.
TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv)
{
    KeepNoQtSettings();
    // The desktop entry and the icon in the theme are named after the program.
    QGuiApplication::setDesktopFileName(ProgramName());
    QApplication::setWindowIcon(QIcon::fromTheme(ProgramName()));
    QTextStream errors(stderr);
    startFiles_ = StartFiles(ProgramArguments(argc, argv), errors);
}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    InstallGermanTranslations();
}

int TApplication::Run()
{
    if (forms_.empty())
        return 0;
    forms_.front()->show();
    return QApplication::exec();
}

void InstallGermanTranslations()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    static QTranslator qtbase;
    if (qtbase.isEmpty()
        && qtbase.load(QLocale(QLocale::German), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
}

void KeepNoQtSettings()
{
    // A folder that cannot be: every write fails, quietly, and nothing is read.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, "/dev/null");
}
