#pragma once

#include "card_divider.h"
#include "frame/card_tool_window.h"
#include "rtl/file_layer.h"
#include "window/controls.h"

// The divider's window: Start picks a card file, the number field takes the
// card number to divide at, and OK divides; then, or after Ende, the window
// counts down and closes.
class TSplit : public CardToolWindow {
public:
    explicit TSplit(FileLayer& files = SystemFiles());

    TEdit* NummerE;
    TBitBtn* NummerBB;

    void StartBClick();
    void EndeBClick();
    void FormActivate();
    void NummerBBClick();

private:
    CardDivider divider_;
};
