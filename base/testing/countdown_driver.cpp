#include "testing/countdown_driver.h"

CountdownDriver::CountdownDriver(CardToolWindow& window)
    : window_(window), previous_(SetMessagePump([this] {
          shown << window_.zzL->Caption();
          const int step = step_++;
          if (auto action = actionAtStep.find(step); action != actionAtStep.end())
              action->second();
          ticks.Tick(window_.Timer1);
      }))
{
}

CountdownDriver::~CountdownDriver()
{
    SetMessagePump(std::move(previous_));
}

QStringList TenToOne()
{
    return {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"};
}
