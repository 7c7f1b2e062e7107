#include "window/message_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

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

void SetMessagePump(MessagePump pump)
{
    CurrentPump() = std::move(pump);
}
