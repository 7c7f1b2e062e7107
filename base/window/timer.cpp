#include "window/timer.h"

#include "window/exception_display.h"

TTimer::TTimer(QObject* parent) : timer_(parent)
{
    timer_.setInterval(1000);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
}

void TTimer::Tick()
{
    if (OnTimer)
        Guarded(OnTimer);
}
