#include "testing/window_driver.h"

#include <QTest>
#include <gtest/gtest.h>

CapturedMessages::CapturedMessages()
{
    SetExceptionDisplay([this](const QString& title, const QString& text) {
        titles << title;
        texts << text;
    });
}

CapturedMessages::~CapturedMessages()
{
    SetExceptionDisplay({});
}

DialogAnswers::DialogAnswers(TOpenDialog& dialog)
{
    dialog.SetChooser([this](const TOpenDialog& asked) -> std::optional<QString> {
        ++asked_;
        lastFilter = asked.Filter;
        lastInitialDir = asked.InitialDir;
        lastFileName = asked.FileName;
        if (answers_.empty())
            return std::nullopt;
        const Answer answer = answers_.front();
        answers_.pop_front();
        if (answer.cancel)
            return std::nullopt;
        return answer.path;
    });
}

void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        ADD_FAILURE() << "the window did not become active";
}
