#pragma once

#include "old_file_upgrader.h"
#include "rtl/file_layer.h"
#include "window/controls.h"
#include "window/form.h"
#include "window/open_dialog.h"

// The upgrader's window: "Auswahl" picks an old file, "Umwandeln" turns it
// into a card file beside it, "Exit" ends the program at once. A card file
// that stands at the output's name is replaced only when the user says so:
// it may be the one learnt with, its Marke bytes the learner's progress.
class Tkt_wandeln : public TForm, private SourceProgress {
public:
    explicit Tkt_wandeln(FileLayer& files = SystemFiles());

    TButton* Umwandeln;
    TButton* ExitB;
    TLabel* TitelL;
    TButton* Auswahl;
    TOpenDialog OpenDialog1;
    TLabel* DateiMess;

    void UmwandelnClick();
    void ExitBClick();
    void AuswahlClick();

private:
    // The source's steps in DateiMess.
    void Step(SourceStep step) override;

    FileLayer& files_;
};
