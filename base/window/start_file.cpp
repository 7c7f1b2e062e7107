#include "window/start_file.h"

#include <QFileInfo>
#include <QTextStream>

std::optional<QString> StartFile(const QStringList& arguments, QTextStream& errors)
{
    if (arguments.size() < 2)
        return std::nullopt;
    const QString program = QFileInfo(arguments[0]).fileName();
    const QFileInfo file(arguments[1]);
    QString problem;
    if (!file.exists())
        problem = "gibt es nicht";
    else if (!file.isFile())
        problem = "ist keine Datei";
    else if (!file.isReadable())
        problem = "ist nicht lesbar";
    if (!problem.isEmpty()) {
        errors << program << ": „" << arguments[1] << "“ " << problem
               << "; das Fenster öffnet ohne diese Datei.\n";
        errors.flush();
        return std::nullopt;
    }
    return file.absoluteFilePath();
}
