// Entry of the window tests: Qt's offscreen platform, so no display is needed,
// and the German translations, as the programs load them.
#include "window/application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallGermanTranslations();
    return RUN_ALL_TESTS();
}
