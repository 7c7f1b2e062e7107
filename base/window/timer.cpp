#include "window/timer.h"

#include "window/exception_display.h"

#include <set>
#include <utility>

// The timers alive, so that a tick hook set later still reaches them.
class TimerRegistry {
public:
    static TimerTicks& Hook()
    {
        static TimerTicks hook;
        return hook;
    }

    static std::set<TTimer*>& Alive()
    {
        static std::set<TTimer*> alive;
        return alive;
    }

    // Hands the timer to the hook, or lets it tick by itself when there is none.
    static void Connect(TTimer& timer)
    {
        if (Hook()) {
            timer.timer_.stop();
            Hook()(timer, [&timer] { timer.Tick(); });
        } else {
            timer.timer_.start();
        }
    }
};

TTimer::TTimer(QObject* parent) : timer_(parent)
{
    timer_.setInterval(1000);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    TimerRegistry::Alive().insert(this);
    TimerRegistry::Connect(*this);
}

TTimer::~TTimer()
{
    TimerRegistry::Alive().erase(this);
}

void TTimer::Tick()
{
    if (OnTimer)
        Guarded(OnTimer);
}

TimerTicks SetTimerTicks(TimerTicks ticks)
{
    TimerTicks previous = std::exchange(TimerRegistry::Hook(), std::move(ticks));
    for (TTimer* timer : TimerRegistry::Alive())
        TimerRegistry::Connect(*timer);
    return previous;
}
