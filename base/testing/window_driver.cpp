#include "testing/window_driver.h"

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

void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        ADD_FAILURE() << "the window did not become active";
}

void ActivateAgain(QWidget& window)
{
    {
        QWidget other;
        ShowActive(other);
        if (window.isActiveWindow())
            ADD_FAILURE() << "the window stayed active beside another";
    }
    ShowActive(window);
}
