#include "testing/modal_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Calls `found` with the modal window of type T once one is open, checking
// whenever the event loop turns, until it has been found.
template <class T, class Found>
void WatchForModal(QTimer& watch, Found found)
{
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&watch, found] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            watch.stop();
            found(*modal);
        }
    });
    watch.start();
}

} // namespace

FileDialogUser::FileDialogUser(std::function<void(QFileDialog& dialog)> act) : act_(std::move(act))
{
    WatchForModal<QFileDialog>(watch_, [this](QFileDialog& dialog) {
        acted_ = true;
        act_(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
}

RealDialogAnswer::RealDialogAnswer(Key key)
    : user_([this, key](QFileDialog& dialog) {
          seen = true;
          directory = dialog.directory().absolutePath();
          selected = dialog.selectedFiles();
          QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
          QTest::keyClick(target, key == Enter ? Qt::Key_Return : Qt::Key_Escape);
          if (dialog.isVisible())
              ADD_FAILURE() << "the file dialog stayed open after the key press";
      })
{
}

void TypeNameAndEnter(QFileDialog& dialog, const QString& name)
{
    auto* nameEdit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameEdit, nullptr);
    // The field has the focus as the user types, so that the dialog leaves
    // what is typed alone.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    nameEdit->setFocus();
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, name);
    QTest::keyClick(nameEdit, Qt::Key_Return);
}

void ClickAndChooseInRealDialog(QWidget* button, const QString& name)
{
    FileDialogUser user([&name](QFileDialog& dialog) { TypeNameAndEnter(dialog, name); });
    QTest::mouseClick(button, Qt::LeftButton);
    if (!user.Acted())
        ADD_FAILURE() << "no file dialog after the click";
}

void PickFilterByKeys(QFileDialog& dialog, int index)
{
    auto* filters = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(filters, nullptr);
    QTest::keyClick(filters, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(filters, Qt::Key_Down);
}

MessageBoxReader::MessageBoxReader(Answer answer, QString button)
{
    WatchForModal<QMessageBox>(watch_, [this, answer, button](QMessageBox& box) {
        shown = true;
        title = box.windowTitle();
        text = box.text();
        if (auto* label = box.findChild<QLabel*>("qt_msgbox_label"))
            format = label->textFormat();
        for (QAbstractButton* shownButton : box.buttons())
            buttons << shownButton->text();
        if (answer == Answer::Enter) {
            QTest::keyClick(&box, Qt::Key_Return);
        } else if (answer == Answer::Click) {
            for (QAbstractButton* pressed : box.buttons())
                if (pressed->text() == button)
                    QTest::mouseClick(pressed, Qt::LeftButton);
        }
        if (box.isVisible()) {
            if (answer != Answer::Close)
                ADD_FAILURE() << "the message box stayed open after the answer";
            box.done(QMessageBox::Ok);
        }
    });
}

MessageBoxAnswer::MessageBoxAnswer(const QString& button)
{
    WatchForModal<QMessageBox>(watch_, [this, button](QMessageBox& box) {
        shown = true;
        text = box.text() + "\n" + box.informativeText();
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* each : box.buttons()) {
            buttons << each->text();
            if (each->text() == button)
                chosen = each;
        }
        if (button.isEmpty()) {
            QTest::keyClick(&box, Qt::Key_Escape);
        } else if (chosen != nullptr) {
            QTest::mouseClick(chosen, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "the message box has no button " << button.toStdString();
            box.reject();
        }
        if (box.isVisible()) {
            ADD_FAILURE() << "the message box stayed open";
            box.reject();
        }
    });
}

DialogUser::DialogUser(const QString& name, std::function<void(QDialog& dialog)> act) : act_(std::move(act))
{
    watch_.setInterval(0);
    QObject::connect(&watch_, &QTimer::timeout, [this, name] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != name)
            return;
        watch_.stop();
        acted_ = true;
        act_(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    watch_.start();
}
