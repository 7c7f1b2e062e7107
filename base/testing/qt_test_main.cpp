// Entry of the window tests: Qt's offscreen platform, so no display is needed,
// the German translations, as the programs load them, and settings kept apart.
#include "window/application.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallGermanTranslations();
    // Settings that the windows and Qt's dialogs keep go into a folder of
    // the run, not into the user's home.
    const QTemporaryDir settings;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    return RUN_ALL_TESTS();
}
