#pragma once

#include <functional>

// Handles the pending window messages, timer ticks included, waiting for the
// next one when none is pending, then returns.
void ProcessMessages();

// Tests replace the waiting for real messages by their own step, which drives
// the timer ticks itself. An empty pump restores the real one.
using MessagePump = std::function<void()>;
void SetMessagePump(MessagePump pump);
