#include "window/message_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <utility>

namespace {

MessagePump& CurrentPump()
{
    static MessagePump pump;
    return pump;
}

} // namespace

void ProcessMessages()
{
    if (CurrentPump())
        CurrentPump()();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

MessagePump SetMessagePump(MessagePump pump)
{
    return std::exchange(CurrentPump(), std::move(pump));
}
