#pragma once

#include <cstdint>

class TForm;
class TLabel;

// The card tools' end: the counter line shows "10" down to "1", one step per
// timer tick, then the window closes. A second run started meanwhile (a
// second click on Ende) counts from 10 anew. While it counts, closing the
// window by its frame only registers the request: the countdown still runs
// to its end.
class Countdown {
public:
    // ticks is the window's tick count, raised by its timer.
    Countdown(TForm& form, TLabel& counter, std::uint16_t& ticks);

    void Run();

    bool Running() const { return depth_ > 0; }
    // The user closed the window by its frame while it counted.
    bool CloseRequested() const { return closeRequested_; }

private:
    TForm& form_;
    TLabel& counter_;
    std::uint16_t& ticks_;
    int depth_ = 0;
    bool closeRequested_ = false;
};
