#pragma once

#include "rtl/file_layer.h"
#include "testing/countdown_driver.h"
#include "testing/window_driver.h"

// A card tool's window as a test drives it: shown, its file dialog answered
// from a queue, its countdown driven tick by tick, and its failure messages
// collected.
template <typename Window>
struct DrivenWindow {
    explicit DrivenWindow(FileLayer& files) : window(files) { window.show(); }

    CapturedMessages messages;
    Window window;
    DialogAnswers dialog;
    CountdownDriver countdown{window};
};
