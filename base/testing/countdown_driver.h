#pragma once

#include "frame/card_tool_window.h"
#include "testing/window_driver.h"
#include "window/message_pump.h"

#include <QStringList>

#include <functional>
#include <map>

// Drives a window's countdown without real time: every wait for window
// messages records zzL's text, runs the action planned for that step (a click
// on EndeB, a close by the frame, ...) and gives the timer one tick.
class CountdownDriver {
public:
    explicit CountdownDriver(CardToolWindow& window);
    ~CountdownDriver();

    QStringList shown;
    std::map<int, std::function<void()>> actionAtStep; // step counted from 0
    ManualTicks ticks;

private:
    CardToolWindow& window_;
    int step_ = 0;
    MessagePump previous_;
};

// The countdown's ten steps.
QStringList TenToOne();
