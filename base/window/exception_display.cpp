#include "window/exception_display.h"

#include "rtl/abort.h"
#include "rtl/file_layer.h"
#include "window/file_names.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

namespace {

ExceptionDisplay& CurrentDisplay()
{
    static ExceptionDisplay display;
    return display;
}

void ShowMessageBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    // The text names files and quotes entries, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

QString ProgramName()
{
    // A program that names itself for its user (the viewer: "Karteiansicht")
    // is called by that name.
    if (QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName())
        return QGuiApplication::applicationDisplayName();
    const QString file = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return file.section('.', 0, 0);
}

QString MessageText(const QString& text)
{
    if (!text.isEmpty() && text.back() > QChar('.'))
        return text + '.';
    return text;
}

void ShowException(const std::exception& failure)
{
    if (dynamic_cast<const EAbort*>(&failure))
        return;
    const QString text = MessageText(ReadableMessage(failure.what()));
    if (CurrentDisplay())
        CurrentDisplay()(ProgramName(), text);
    else
        ShowMessageBox(ProgramName(), text);
}

void Guarded(const std::function<void()>& handler) noexcept
{
    try {
        try {
            handler();
        } catch (const std::exception& failure) {
            ShowException(failure);
        } catch (...) {
            ShowException(std::runtime_error("Unbekannter Fehler"));
        }
        // An output that stands under its name is no failure; what could not
        // be confirmed about it is said all the same.
        for (const std::string& note : TakeUnconfirmed())
            ShowException(std::runtime_error("Warnung: " + note));
    } catch (...) {
        // Showing the failure failed too; the window goes on all the same.
    }
}

ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display)
{
    return std::exchange(CurrentDisplay(), std::move(display));
}
