#pragma once

#include <functional>

// Handles the pending window messages, timer ticks included, waiting for the
// next one when none is pending, then returns.
void ProcessMessages();

// Tests replace the waiting for real messages by their own step, which drives
// the timer ticks itself. Empty, as in the programs: the real messages.
// Returns the pump set before.
using MessagePump = std::function<void()>;
MessagePump SetMessagePump(MessagePump pump);
