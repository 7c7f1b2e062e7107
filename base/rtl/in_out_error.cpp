#include "rtl/in_out_error.h"

#include "rtl/quoted.h"

#include <cerrno>

std::string InOutErrorText(int code, const std::string& fileName)
{
    const std::string name = Quoted(fileName);
    switch (code) {
    case ENOENT:
        return "Die Datei " + name + " wurde nicht gefunden";
    case EACCES:
    case EPERM:
        return "Zugriff auf die Datei " + name + " verweigert";
    case ENOSPC:
        return "Kein Platz mehr auf dem Datenträger für die Datei " + name;
    case EROFS:
        return "Die Datei " + name + " liegt auf einem schreibgeschützten Datenträger";
    case EISDIR:
        return name + " ist ein Ordner und keine Datei";
    case ENOTDIR:
        return "Der Ordner im Pfad " + name + " existiert nicht";
    case EMFILE:
    case ENFILE:
        return "Zu viele offene Dateien beim Öffnen von " + name;
    case EIO:
        return "Ein-/Ausgabefehler bei der Datei " + name;
    case EInOutError::kReadPastEnd:
        return "Lesen über das Ende der Datei " + name + " hinaus";
    default:
        return "Ein-/Ausgabefehler " + std::to_string(code) + " bei der Datei " + name;
    }
}

EInOutError::EInOutError(int code, const std::string& fileName)
    : std::runtime_error(InOutErrorText(code, fileName)), code_(code)
{
}
