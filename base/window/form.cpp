#include "window/form.h"

#include "window/controls.h"
#include "window/exception_display.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

TForm::TForm()
{
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
}

void TForm::SetBounds(int left, int top, int outerWidth, int outerHeight)
{
    move(left, top);
    setFixedSize(outerWidth - kFrameWidth, outerHeight - kFrameHeight);
}

void TForm::SetColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

void TForm::Close()
{
    closing_ = true;
    close();
    closing_ = false;
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!activated_) {
        activated_ = true;
        if (OnActivate)
            Guarded(OnActivate);
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (!closing_ && OnCloseQuery && !OnCloseQuery()) {
        event->ignore();
        return;
    }
    closed_ = true;
    event->accept();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (auto* focused = dynamic_cast<TButton*>(QApplication::focusWidget())) {
        focused->Click();
        return;
    }
    if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled()) {
        defaultButton_->Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Qt hands the focus on to the next control when the focused one is disabled
// or hidden. Here the window itself takes it instead, as the windows were
// designed for: a click that disables its own button leaves Enter to the
// default button, not to whichever button comes next. Kept by the window, the
// focus is also where Qt puts it back when the window is activated again (a
// window manager does so after a dialog closes); a window without a focused
// control would get the first button of its tab order.
bool TForm::focusNextPrevChild(bool next)
{
    QWidget* focused = focusWidget();
    if (focused && focused != this && (!focused->isEnabled() || focused->isHidden())) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
