#include "start_arguments.h"
#include "viewer_application.h"
#include "viewer_window.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    SetUpViewerApplication();

    QSettings settings;
    ViewerWindow window(SystemFiles(), settings);
    window.show();
    OpenStartFile(window, argc, argv);
    return QApplication::exec();
}
