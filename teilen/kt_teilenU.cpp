#include "kt_teilenU.h"

#include "window/file_names.h"

TSplit::TSplit(FileLayer& files)
    : NummerE(new TEdit(this)),
      NummerBB(new TBitBtn(this, TBitBtn::bkOK)),
      divider_(files, ExistingOutput::Replace, this)
{
    StartB->OnClick = [this] { StartBClick(); };
    EndeB->OnClick = [this] { EndeBClick(); };
    NummerBB->OnClick = [this] { NummerBBClick(); };
    OnActivate = [this] { FormActivate(); };

    setObjectName("Split");
    LayOutCounterBetweenButtons("lerno-split", "lerno sermo - Karteitrennung", 446);
    // Created after zzL, so that the number field covers the counter's text.
    NummerE->setGeometry(192, 344, 97, 21);
    NummerE->SetText("0");
    NummerE->hide();
    NummerBB->setGeometry(192, 376, 97, 25);
    NummerBB->hide();
    SetDefaultButton(NummerBB);
    setTabOrder(EndeB, NummerE);
    setTabOrder(NummerE, NummerBB);
}

void TSplit::FormActivate()
{
    Ticks = 0;
}

void TSplit::StartBClick()
{
    erledigtL->SetCaption("Kartei?");
    if (!ChooseFile("Vokabel-Karteien |*.v*"))
        return;
    const std::string source = NativeFileName(OpenDialog1.FileName);
    divider_.SetSource(source, OutputFolder::Of(source));
    StartB->setEnabled(false);
    NummerE->show();
    NummerBB->show();
    NummerE->setFocus();
    erledigtL->SetCaption("Ab welcher Nummer trennen?");
}

void TSplit::NummerBBClick()
{
    const ToolOutcome divided = divider_.Divide(DivisionNumber(NummerE->Text().toStdString()));
    erledigtL->SetCaption(divided.Refused() ? "...abgewürgt!" : "...erledigt!");
    EndeB->Click();
}

void TSplit::EndeBClick()
{
    NummerE->hide();
    NummerBB->hide();
    StartB->setEnabled(false);
    CountdownClose();
}
