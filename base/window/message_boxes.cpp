#include "window/message_boxes.h"

#include "window/exception_display.h"

#include <QMessageBox>
#include <QPushButton>

void Tell(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Information, ProgramName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool Ask(QWidget* parent, const QString& text, const QString& yes, const QString& no)
{
    QMessageBox box(QMessageBox::Question, ProgramName(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* take = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == take;
}
