#include "window/application.h"

#include "window/form.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

// Qt takes its own options (-platform, -style, ...) out of the arguments first.
TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv)
{
    KeepNoQtSettings();
    QTextStream errors(stderr);
    startFile_ = StartFile(QCoreApplication::arguments(), errors);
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
