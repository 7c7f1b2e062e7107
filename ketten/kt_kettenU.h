#pragma once

#include "card_joiner.h"
#include "frame/card_tool_window.h"
#include "rtl/file_layer.h"

#include <string>

// The joiner's window: every click on StartB picks one more card file and
// joins it at once; EndeB names the new file and counts down to the close.
class TCombi : public CardToolWindow {
public:
    explicit TCombi(FileLayer& files = SystemFiles());

    void StartBClick();
    void EndeBClick();
    void FormActivate();

private:
    // "n. Kartei?" and "n. Kartei..." for the file that comes next.
    QString NextNumber() const;

    CardJoiner joiner_;
    std::string newFile_; // the new file's bare name, once a first file is joined
};
