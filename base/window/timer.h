#pragma once

#include <QTimer>

#include <functional>

// A timer that runs from its creation on and calls OnTimer at every tick,
// under the failure display.
class TTimer {
public:
    explicit TTimer(QObject* parent);

    int Interval() const { return timer_.interval(); }
    void SetInterval(int milliseconds) { timer_.setInterval(milliseconds); }

    std::function<void()> OnTimer;

    // One tick, as the running timer gives it. Tests drive the ticks with it
    // after StopRealTicks, instead of waiting for real time.
    void Tick();
    void StopRealTicks() { timer_.stop(); }

private:
    QTimer timer_;
};
