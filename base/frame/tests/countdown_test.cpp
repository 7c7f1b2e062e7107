// The countdown close that the card tools share.
#include "frame/card_tool_window.h"
#include "testing/countdown_driver.h"
#include "testing/window_driver.h"

#include <gtest/gtest.h>

namespace {

class CountdownWindow : public CardToolWindow {
public:
    CountdownWindow()
    {
        EndeB->OnClick = [this] { CountdownClose(); };
    }
};

class CountdownTest : public testing::Test {
protected:
    CountdownWindow window;
    CountdownDriver countdown{window};
    void SetUp() override { window.show(); }
};

} // namespace

TEST_F(CountdownTest, ShowsTenDownToOneAtTheTimersPaceThenCloses)
{
    window.EndeB->click();
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_EQ(window.Ticks, 10);
    EXPECT_TRUE(window.Closed());
}

TEST_F(CountdownTest, ASecondClickOnEndeStartsItOverFromTen)
{
    countdown.actionAtStep[3] = [&] { window.EndeB->click(); };
    window.EndeB->click();
    EXPECT_EQ(countdown.shown, QStringList({"10", "9", "8", "7"}) + TenToOne());
    EXPECT_TRUE(window.Closed());
}

TEST_F(CountdownTest, TheFramesCloseButtonOnlyAsksToQuitDuringTheCountdown)
{
    countdown.actionAtStep[2] = [&] { window.close(); };
    window.EndeB->click();
    EXPECT_TRUE(window.CloseRequested());
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_TRUE(window.Closed());
}

TEST_F(CountdownTest, TheFramesCloseButtonClosesAWaitingWindowAtOnce)
{
    window.close();
    EXPECT_TRUE(window.Closed());
    EXPECT_TRUE(countdown.shown.isEmpty());
}

TEST_F(CountdownTest, TimerTicksCountUp)
{
    window.Ticks = 65535;
    countdown.ticks.Tick(window.Timer1);
    EXPECT_EQ(window.Ticks, 0);
    countdown.ticks.Tick(window.Timer1);
    EXPECT_EQ(window.Ticks, 1);
}
