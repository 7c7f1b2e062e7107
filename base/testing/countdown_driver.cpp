#include "testing/countdown_driver.h"

#include "window/message_pump.h"

CountdownDriver::CountdownDriver(CardToolWindow& window) : window_(window)
{
    window_.Timer1.StopRealTicks();
    SetMessagePump([this] {
        shown << window_.zzL->Caption();
        const int step = step_++;
        if (auto action = actionAtStep.find(step); action != actionAtStep.end())
            action->second();
        window_.Timer1.Tick();
    });
}

CountdownDriver::~CountdownDriver()
{
    SetMessagePump({});
}

QStringList TenToOne()
{
    return {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"};
}
