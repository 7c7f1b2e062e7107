#include "kt_kettenU.h"

#include "rtl/convert.h"
#include "window/file_names.h"

TCombi::TCombi(FileLayer& files) : joiner_(files, ExistingOutput::Replace, this)
{
    StartB->OnClick = [this] { StartBClick(); };
    EndeB->OnClick = [this] { EndeBClick(); };
    OnActivate = [this] { FormActivate(); };

    setObjectName("Combi");
    LayOutCounterBetweenButtons("lerno-combi", "lerno sermo - Karteiverkettung", 433);
}

QString TCombi::NextNumber() const
{
    return QString::fromStdString(IntToStr(std::int64_t{joiner_.KarteiZahl()} + 1));
}

void TCombi::FormActivate()
{
    joiner_.Reset();
    newFile_.clear();
    Ticks = 0;
    StartB->SetCaption("1. Kartei...");
}

void TCombi::StartBClick()
{
    erledigtL->SetCaption(NextNumber() + ". Kartei?");
    if (ChooseFile("Vokabel-Karteien |*.vk*")) {
        // A failure ends the click here: the prompts stay as they were.
        const std::string source = NativeFileName(OpenDialog1.FileName);
        newFile_ = joiner_.Join(source, OutputFolder::Of(source)).written.front().name;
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
        erledigtL->SetCaption("Die neue Datei heißt: " + ReadableFileName(newFile_));
    else
        erledigtL->SetCaption("Programm wurde abgebrochen");
    CountdownClose();
}
