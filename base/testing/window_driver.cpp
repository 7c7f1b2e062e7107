#include "testing/window_driver.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <gtest/gtest.h>

CapturedMessages::CapturedMessages()
    : previous_(SetExceptionDisplay([this](const QString& title, const QString& text) {
          titles << title;
          texts << text;
      }))
{
}

CapturedMessages::~CapturedMessages()
{
    SetExceptionDisplay(std::move(previous_));
}

DialogAnswers::DialogAnswers()
    : previous_(SetDialogAnswer([this](const TOpenDialog& asked) -> std::optional<QString> {
          ++asked_;
          lastFilter = asked.Filter;
          lastInitialDir = asked.InitialDir;
          lastFileName = asked.FileName;
          if (onAsked)
              onAsked(asked);
          if (answers_.empty())
              return std::nullopt;
          const Answer answer = answers_.front();
          answers_.pop_front();
          if (answer.cancel)
              return std::nullopt;
          return answer.path;
      }))
{
}

DialogAnswers::~DialogAnswers()
{
    SetDialogAnswer(std::move(previous_));
}

ManualTicks::ManualTicks()
    : previous_(SetTimerTicks(
        [this](const TTimer& timer, std::function<void()> tick) { ticks_[&timer] = std::move(tick); }))
{
}

ManualTicks::~ManualTicks()
{
    SetTimerTicks(std::move(previous_));
}

void ManualTicks::Tick(const TTimer& timer)
{
    const auto tick = ticks_.find(&timer);
    ASSERT_NE(tick, ticks_.end()) << "a timer that ticks by itself";
    tick->second();
}

RealDialogAnswer::RealDialogAnswer(Key key) : key_(key)
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answered_ ? CheckClosed() : Answer(); });
    timer_.start(0);
}

void RealDialogAnswer::Answer()
{
    QFileDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QFileDialog*>(widget); candidate && candidate->isVisible())
            dialog = candidate;
    if (!dialog) {
        if (++tries_ < 500)
            timer_.start(10);
        return;
    }
    seen = true;
    directory = dialog->directory().absolutePath();
    selected = dialog->selectedFiles();
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key_ == Enter ? Qt::Key_Return : Qt::Key_Escape);
    answered_ = dialog;
    tries_ = 0;
    timer_.start(10);
}

void RealDialogAnswer::CheckClosed()
{
    if (!answered_ || !answered_->isVisible())
        return;
    if (++tries_ < 100) {
        timer_.start(10);
        return;
    }
    ADD_FAILURE() << "the file dialog stayed open after the key press";
    answered_->reject();
}

void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        ADD_FAILURE() << "the window did not become active";
}
