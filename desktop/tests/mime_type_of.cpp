// Answers what the shared MIME database under XDG_DATA_DIRS says, as Qt's
// file dialogs and file managers read it. Each argument is either a file name,
// answered with the MIME type its name matches, or a MIME type (it holds a
// "/"), answered with "type|German comment|icon name", or "unknown".
#include <QCoreApplication>
#include <QLocale>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QMimeDatabase database;
    QTextStream out(stdout);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        if (argument.contains('/')) {
            const QMimeType type = database.mimeTypeForName(argument);
            if (type.isValid())
                out << type.name() << '|' << type.comment() << '|' << type.iconName() << '\n';
            else
                out << "unknown\n";
        } else {
            out << database.mimeTypeForFile(argument, QMimeDatabase::MatchExtension).name() << '\n';
        }
    }
    return 0;
}
