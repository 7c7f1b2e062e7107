#include "window/application.h"

#include "window/exception_display.h"
#include "window/form.h"

#include <QDir>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <vector>

// Qt takes its own options (-platform, -style, ...) out of argc and argv first.
TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv)
{
    KeepNoQtSettings();
    // The desktop entry and the icon are named after the program.
    QGuiApplication::setDesktopFileName(ProgramName());
    QApplication::setWindowIcon(ProgramIcon(ProgramName()));
    QTextStream errors(stderr);
    startFiles_ = StartFiles(ProgramArguments(argc, argv), errors);
}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    InstallGermanTranslations();
}

int TApplication::Run()
{
    if (forms_.empty())
        return 0;
    forms_.front()->show();
    return QApplication::exec();
}

namespace {

// An icon of PNGs named after their sizes ("16.png", "32.png", ...) in one
// folder of the resources. Nothing is read before a size is drawn: QIcon's
// own engine reads every file's header as it is added, with Qt's image
// readers, which a window's start does not need otherwise.
class BuiltInIconEngine : public QIconEngine {
public:
    explicit BuiltInIconEngine(const QString& folder) : folder_(folder)
    {
        for (const QString& file : QDir(folder).entryList(QDir::Files)) {
            const int size = file.section('.', 0, 0).toInt();
            if (size > 0)
                sizes_.push_back(size);
        }
        std::sort(sizes_.begin(), sizes_.end());
    }

    // The smallest size at least as large as asked, else the largest.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (sizes_.empty())
            return {};
        const int wanted = std::max(size.width(), size.height());
        const auto fits = std::lower_bound(sizes_.begin(), sizes_.end(), wanted);
        const QPixmap pixmap(folder_ + "/" + QString::number(fits == sizes_.end() ? sizes_.back() : *fits)
                             + ".png");
        return pixmap.size() == size ? pixmap
                                     : pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : sizes_)
            sizes.append(QSize(size, size));
        return sizes;
    }

    bool isNull() override { return sizes_.empty(); }
    QIconEngine* clone() const override { return new BuiltInIconEngine(*this); }
    QString key() const override { return "BuiltInIconEngine"; }

private:
    QString folder_;
    std::vector<int> sizes_;
};

} // namespace

QIcon ProgramIcon(const QString& program)
{
    return QIcon(new BuiltInIconEngine(":/icons/" + program));
}

void InstallGermanTranslations()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    static QTranslator qtbase;
    if (qtbase.isEmpty()
        && qtbase.load(QLocale(QLocale::German), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
}

void KeepNoQtSettings()
{
    // A folder that cannot be: every write fails, quietly, and nothing is read.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, "/dev/null");
}
