#include "rtl/abort.h"
#include "rtl/in_out_error.h"
#include "testing/modal_user.h"
#include "testing/window_driver.h"
#include "window/exception_display.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

TEST(ExceptionDisplay, AddsAFullStopOnlyAfterCharactersSortingAfterIt)
{
    const std::pair<QString, QString> cases[] = {
        {"Kartei?", "Kartei?."},  {"abc", "abc."},    {"...erledigt!", "...erledigt!"},
        {"(fertig)", "(fertig)"}, {"Ende.", "Ende."}, {"", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(MessageText(text), shown) << text.toStdString();
}

TEST(ExceptionDisplay, GuardedShowsFailuresTitledWithTheProgramAndStaysSilentOnAbort)
{
    CapturedMessages messages;
    Guarded([] { throw EInOutError(ENOENT, "Englisch.vk"); });
    Guarded([] { Abort(); });
    Guarded([] { throw 42; });
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[0], "Die Datei \u201EEnglisch.vk\u201C wurde nicht gefunden.");
    EXPECT_EQ(messages.texts[1], "Unbekannter Fehler.");
    EXPECT_EQ(messages.titles[0], "kt_window_tests");
}

TEST(ExceptionDisplay, TheMessageBoxShowsTheTextAsItIsWritten)
{
    MessageBoxReader user;
    Guarded([] { throw std::runtime_error("'<b>5</b>' ist kein gültiger Integerwert"); });
    ASSERT_TRUE(user.shown);
    EXPECT_EQ(user.text.toStdString(), "'<b>5</b>' ist kein gültiger Integerwert.");
    EXPECT_EQ(user.format, Qt::PlainText);
    EXPECT_EQ(user.title.toStdString(), "kt_window_tests");
}

TEST(ExceptionDisplay, QtsOwnButtonsSpeakGerman)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Öffnen");
}
