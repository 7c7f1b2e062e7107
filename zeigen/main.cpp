#include "start_arguments.h"
#include "viewer_window.h"
#include "window/application.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QCoreApplication::setOrganizationName("kartei-tools");
    QCoreApplication::setApplicationName("kt_zeigen");
    QGuiApplication::setDesktopFileName("kt_zeigen");
    QApplication::setWindowIcon(QIcon::fromTheme("kt_zeigen"));
    InstallGermanTranslations();

    QSettings settings;
    ViewerWindow window(SystemFiles(), settings);
    window.show();
    OpenStartFile(window, argc, argv);
    return QApplication::exec();
}
