#include "window/file_names.h"

#include "charset/readable_name.h"
#include "charset/windows_1252.h"

#include <QStringList>

#include <optional>

namespace {

bool Exists(FileLayer& files, const std::string& name)
{
    try {
        return files.IdentityOf(name).has_value();
    } catch (const std::exception&) {
        return false; // a folder that cannot be searched: taken as no such file
    }
}

} // namespace

QString ReadableFileName(std::string_view native)
{
    std::string readable;
    for (std::size_t start = 0;;) {
        const std::size_t slash = native.find('/', start);
        readable += ReadableName(native.substr(start, slash - start));
        if (slash == std::string_view::npos)
            break;
        readable += '/';
        start = slash + 1;
    }
    return QString::fromStdString(readable);
}

std::string NativeFileName(const QString& path, FileLayer& files)
{
    std::string utf8 = path.toStdString();
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii || Exists(files, utf8))
        return utf8;
    std::string native;
    const QStringList parts = path.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            native += '/';
        const std::string part = parts[i].toStdString();
        const std::optional<std::string> old = EncodeWindows1252(part);
        if (old && *old != part && !Exists(files, native + part) && Exists(files, native + *old))
            native += *old;
        else
            native += part;
    }
    return native;
}

QString ReadableMessage(std::string_view message)
{
    static constexpr std::string_view kOpen = "\u201E";
    static constexpr std::string_view kClose = "\u201C";
    std::string readable;
    for (std::size_t at = 0;;) {
        const std::size_t open = message.find(kOpen, at);
        const std::size_t close
            = open == std::string_view::npos ? open : message.find(kClose, open + kOpen.size());
        if (close == std::string_view::npos) {
            readable += message.substr(at);
            break;
        }
        const std::size_t name = open + kOpen.size();
        readable += message.substr(at, name - at);
        readable += ReadableFileName(message.substr(name, close - name)).toStdString();
        at = close;
    }
    return QString::fromStdString(readable);
}
