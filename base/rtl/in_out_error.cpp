#include "rtl/in_out_error.h"

#include "rtl/quoted.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::array kKnown = {
    ENOENT,
    EACCES,
    EPERM,
    ENOSPC,
    EDQUOT,
    EROFS,
    EISDIR,
    ENOTDIR,
    EMFILE,
    ENFILE,
    EIO,
    ENAMETOOLONG,
    EFBIG,
    ELOOP,
    EEXIST,
    EAGAIN,
    EInOutError::kNotRegular,
    EInOutError::kReadPastEnd,
};

} // namespace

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
    case EDQUOT:
        return "Der zugeteilte Speicherplatz (Quota) ist erschöpft: kein Platz mehr für die Datei " + name;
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
    case ENAMETOOLONG:
        return "Der Name " + name + " ist zu lang";
    case EFBIG:
        return "Die Datei " + name + " würde zu groß";
    case ELOOP:
        return "Der Pfad " + name + " führt über zu viele Verknüpfungen, vielleicht im Kreis";
    case EEXIST:
        return "Die Datei " + name + " gibt es schon; sie wird nicht ersetzt";
    case EAGAIN: // a lease that another program holds on the file
        return "Die Datei " + name
               + " wird gerade von einem anderen Programm gehalten; bitte später noch einmal versuchen";
    case EInOutError::kNotRegular:
        return name + " ist keine gewöhnliche Datei (sondern etwa eine Pipe, ein Gerät oder ein Socket)";
    case EInOutError::kReadPastEnd:
        return "Lesen über das Ende der Datei " + name + " hinaus";
    default:
        return "Ein-/Ausgabefehler " + std::to_string(code) + " (" + std::strerror(code) + ") bei der Datei "
               + name;
    }
}

std::span<const int> KnownInOutErrors()
{
    return kKnown;
}

EInOutError::EInOutError(int code, const std::string& fileName)
    : std::runtime_error(InOutErrorText(code, fileName)), code_(code)
{
}
