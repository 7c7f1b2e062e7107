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
    EXDEV,
    ESTALE,
    ENOTCONN,
    EMLINK,
    EINVAL,
    EOPNOTSUPP,
    ENOSYS,
    ENOLCK,
    EBUSY,
    ETXTBSY,
    ENXIO,
    ENODEV,
    EOVERFLOW,
    ETIMEDOUT,
    ENOMEM,
    EBADF,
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
    case EXDEV:
        return "Die Datei " + name
               + " kann nicht von einem Datenträger auf einen anderen umbenannt werden (der Ordner liegt "
                 "über zwei Dateisystemen)";
    case ESTALE:
        return "Die Datei " + name
               + " auf dem Netzlaufwerk gilt nicht mehr: ein anderer Rechner hat sie entfernt oder ersetzt";
    case ENOTCONN:
        return "Die Verbindung zum Datenträger der Datei " + name
               + " ist getrennt: das Netzlaufwerk oder das eingehängte Dateisystem antwortet nicht mehr";
    case EMLINK:
        return "Die Datei " + name + " hat zu viele Verknüpfungen, oder ihr Ordner hat zu viele Einträge";
    case EINVAL:
        return "Der Datenträger der Datei " + name + " kann diesen Schritt nicht ausführen";
    case EOPNOTSUPP:
    case ENOSYS:
        return "Der Datenträger der Datei " + name + " unterstützt diesen Schritt nicht";
    case ENOLCK:
        return "Die Datei " + name + " kann nicht gesperrt werden: es sind keine Sperren mehr frei";
    case EBUSY:
    case ETXTBSY:
        return "Die Datei " + name + " wird gerade benutzt";
    case ENXIO:
    case ENODEV:
        return "Das Gerät der Datei " + name + " ist nicht vorhanden";
    case EOVERFLOW:
        return "Die Datei " + name + " ist zu groß für dieses Programm";
    case ETIMEDOUT:
        return "Der Datenträger der Datei " + name + " antwortet nicht (Zeitüberschreitung)";
    case ENOMEM:
        return "Der Arbeitsspeicher reicht für die Datei " + name + " nicht aus";
    case EBADF:
        return "Die Datei " + name + " ist nicht geöffnet";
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
