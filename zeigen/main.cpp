#include "start_arguments.h"
#include "viewer_application.h"
#include "viewer_window.h"
#include "window/application.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    SetUpViewerApplication();

    // The recent files, where QSettings would keep them; Qt's own dialogs keep nothing.
    QSettings settings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + ".conf",
                       QSettings::IniFormat);
    KeepNoQtSettings();
    ViewerWindow window(SystemFiles(), settings);
    window.show();
    OpenStartFile(window, argc, argv);
    return QApplication::exec();
}
