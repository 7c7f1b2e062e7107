#include "kt_wendenU.h"

#include "window/file_names.h"

TKlapp::TKlapp(FileLayer& files) : turner_(files)
{
    StartB->OnClick = [this] { StartBClick(); };
    EndeB->OnClick = [this] { EndeBClick(); };
    OnActivate = [this] { FormActivate(); };

    setWindowTitle("lerno-klappen");
    SetBounds(192, 114, 402, 480);
    SetColor(Colors::clGreen);
    PlaceLines({24, 24, 345, 41}, {16, 344, 361, 25}, {160, 392, 73, 33});
    Label1->SetCaption("lerno sermo - Alle Karten umdrehen");
    Label1->SetFontColor(Colors::clYellow);
    zzL->SetFontColor(Colors::clLime);
    EndeB->setGeometry(248, 392, 129, 33);
    StartB->setGeometry(16, 392, 129, 33);
    StartB->SetCaption("Kartei auswählen...");
    setTabOrder(EndeB, StartB);
    EndeB->setFocus();
}

void TKlapp::FormActivate()
{
    erledigtL->SetCaption("Welche Kartei soll umgedreht werden?");
}

void TKlapp::StartBClick()
{
    turned_ = {};
    if (ChooseFile("Vokabel-Karteien |*.vk")) {
        erledigtL->SetCaption("Bitte warten...");
        erledigtL->Refresh();
        const std::string source = NativeFileName(OpenDialog1.FileName);
        turned_ = turner_.Turn(source, OutputFolder::Of(source));
    }
    EndeBClick();
}

void TKlapp::EndeBClick()
{
    StartB->setEnabled(false);
    if (turned_.written.empty())
        erledigtL->SetCaption("Keine Datei umgedreht");
    else
        erledigtL->SetCaption("Die neue Datei heißt: " + ReadableFileName(turned_.written.front().name));
    CountdownClose();
}
