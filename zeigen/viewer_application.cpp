#include "viewer_application.h"

#include "window/application.h"

#include <QApplication>

void SetUpViewerApplication()
{
    QCoreApplication::setOrganizationName("kartei-tools");
    QCoreApplication::setApplicationName("kt_zeigen");
    QGuiApplication::setDesktopFileName("kt_zeigen");
    // The name its windows and message boxes show.
    QGuiApplication::setApplicationDisplayName("Karteiansicht");
    QApplication::setWindowIcon(ProgramIcon("kt_zeigen"));
    InstallGermanTranslations();
}
