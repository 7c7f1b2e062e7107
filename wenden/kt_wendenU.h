#pragma once

#include "card_turner.h"
#include "frame/card_tool_window.h"
#include "rtl/file_layer.h"

// The turner's window: one button picks a card file and turns all its cards;
// then, or after a cancel, the window counts down and closes.
class TKlapp : public CardToolWindow {
public:
    explicit TKlapp(FileLayer& files = SystemFiles());

    void FormActivate();
    void StartBClick();
    void EndeBClick();

private:
    CardTurner turner_;
    ToolOutcome turned_; // the last turn; nothing written after a cancel or a failure
};
