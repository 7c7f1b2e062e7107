#pragma once

#include "card/card_progress.h"
#include "frame/countdown.h"
#include "window/controls.h"
#include "window/form.h"
#include "window/open_dialog.h"
#include "window/timer.h"

#include <cstdint>

// The window frame that the divider, the turner and the joiner share: title
// line, status line, counter line, start and end button, file dialog, timer,
// and the end that counts down from 10 before the window closes. Each tool
// places and colours the controls and binds its own handlers.
class CardToolWindow : public TForm, public CardProgress {
public:
    CardToolWindow();

    TOpenDialog OpenDialog1;
    TLabel* Label1;
    TLabel* erledigtL;
    TLabel* zzL;
    TButton* StartB;
    TButton* EndeB;
    TTimer Timer1;

    std::uint16_t Ticks = 0;
    void Timer1Timer();

    // The user closed the window by its frame during the countdown.
    bool CloseRequested() const { return countdown_.CloseRequested(); }

    // The number of the card that the tool's logic has just moved, on the
    // counter line.
    void CardDone(std::uint32_t number) override;

protected:
    // "10" down to "1" in zzL, one step per timer tick, then the window closes.
    // A second click on EndeB meanwhile starts it over from 10.
    void CountdownClose() { countdown_.Run(); }

    // Asks for a file with the tool's filter, starting in the working
    // directory; true when one was chosen.
    bool ChooseFile(const QString& filter);

    // Sets up the title, status and counter lines at their places.
    void PlaceLines(QRect title, QRect status, QRect counter);

    // The layout that the divider and the joiner share: a purple window 490
    // pixels wide, the title on the button face, the start and end buttons
    // side by side with the counter between them, a timer of 500 ms.
    void LayOutCounterBetweenButtons(const QString& caption, const QString& title, int outerHeight);

private:
    Countdown countdown_;
};
