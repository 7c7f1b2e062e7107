#pragma once

#include <QTimer>

#include <functional>

// A timer that runs from its creation on and calls OnTimer at every tick,
// under the failure display.
class TTimer {
public:
    explicit TTimer(QObject* parent);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Interval() const { return timer_.interval(); }
    void SetInterval(int milliseconds) { timer_.setInterval(milliseconds); }

    std::function<void()> OnTimer;

private:
    friend class TimerRegistry;
    void Tick();

    QTimer timer_;
};

// Where the timers' ticks come from. Empty, as in the programs: every timer
// ticks by itself at its interval. A test sets a hook to drive the ticks
// itself: no timer then ticks by itself, and the hook is handed every timer,
// those alive now and those created later, with the function that gives that
// timer one tick. Returns the hook set before; setting that one again hands
// the timers back to it.
using TimerTicks = std::function<void(const TTimer& timer, std::function<void()> tick)>;
TimerTicks SetTimerTicks(TimerTicks ticks);
