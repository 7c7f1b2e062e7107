#include "kt_kettenU.h"

#include "convert.h"

#include <QFile>

TCombi::TCombi(FileLayer& files) : CardToolWindow(files), joiner_(Cards(), *this)
{
    StartB->OnClick = [this] { StartBClick(); };
    EndeB->OnClick = [this] { EndeBClick(); };
    OnActivate = [this] { FormActivate(); };

    setObjectName("Combi");
    setWindowTitle("lerno-combi");
    SetBounds(192, 114, 490, 433);
    SetColor(Colors::clPurple);
    PlaceLines({24, 16, 433, 33}, {8, 304, 465, 25}, {200, 344, 81, 29});
    Label1->SetCaption("lerno sermo - Karteiverkettung");
    Label1->SetBackground(Colors::clBtnFace);
    Label1->SetFontColor(Colors::clPurple);
    zzL->SetFontColor(Colors::clFuchsia);
    StartB->setGeometry(32, 344, 153, 33);
    EndeB->setGeometry(296, 344, 153, 33);
    setTabOrder(StartB, EndeB);
    StartB->setFocus();
    Timer1.SetInterval(500);
}

QString TCombi::NextNumber() const
{
    return QString::fromStdString(IntToStr(std::int64_t{joiner_.KarteiZahl()} + 1));
}

void TCombi::FormActivate()
{
    joiner_.Reset();
    Ticks = 0;
    StartB->SetCaption("1. Kartei...");
}

void TCombi::StartBClick()
{
    erledigtL->SetCaption(NextNumber() + ". Kartei?");
    if (ChooseFile("Vokabel-Karteien |*.vk*")) {
        // A failure ends the click here: the prompts stay as they were.
        joiner_.Join(QFile::encodeName(OpenDialog1.FileName).toStdString());
        erledigtL->SetCaption(NextNumber() + ". Kartei?");
    } else {
        erledigtL->SetCaption("Keine Datei ausgewählt");
    }
    StartB->SetCaption(NextNumber() + ". Kartei...");
}

void TCombi::EndeBClick()
{
    StartB->setEnabled(false);
    if (joiner_.KarteiZahl() != 0)
        erledigtL->SetCaption("Die neue Datei heißt: " + QFile::decodeName(joiner_.OutputName().c_str()));
    else
        erledigtL->SetCaption("Programm wurde abgebrochen");
    CountdownClose();
}
