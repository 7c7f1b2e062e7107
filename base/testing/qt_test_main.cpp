// Entry of the window tests: Qt's offscreen platform, so no display is needed,
// the German translations, as the programs load them, and no settings kept.
#include "window/application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt and fontconfig keep their files in the XDG folders, which the test
    // run's HOME (a folder of the build) holds.
    const QByteArray home = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_STATE_HOME", home + "/.local/state");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallGermanTranslations();
    // As in the programs: Qt's dialogs keep no settings, in the user's home
    // or anywhere.
    KeepNoQtSettings();
    return RUN_ALL_TESTS();
}
