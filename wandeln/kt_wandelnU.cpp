#include "kt_wandelnU.h"

#include "card/file_kinds.h"
#include "rtl/abort.h"
#include "window/file_names.h"

Tkt_wandeln::Tkt_wandeln(FileLayer& files)
    : Umwandeln(new TButton(this, "Umwandeln")),
      ExitB(new TButton(this, "Exit")),
      TitelL(new TLabel(this)),
      Auswahl(new TButton(this, "Auswahl")),
      DateiMess(new TLabel(this)),
      upgrader_(files, *this)
{
    Umwandeln->OnClick = [this] { UmwandelnClick(); };
    ExitB->OnClick = [this] { ExitBClick(); };
    Auswahl->OnClick = [this] { AuswahlClick(); };

    setWindowTitle("kt-wandeln");
    SetBounds(200, 99, 354, 234);
    SetColor(Colors::clRed);
    setFont(DesignFont("System", 13));

    TitelL->setGeometry(8, 24, 329, 33);
    TitelL->SetCaption("UpDate-Programm zum Vokabelsystem");
    TitelL->setFont(DesignFont("Times New Roman", 19));
    TitelL->SetFontColor(Colors::clYellow);
    TitelL->SetBackground(Colors::clNavy);

    DateiMess->setGeometry(128, 160, 97, 24);
    DateiMess->setFont(DesignFont("Times New Roman", 16, true));
    DateiMess->SetFontColor(Colors::clBlack);

    Umwandeln->setGeometry(128, 112, 97, 33);
    Umwandeln->setEnabled(false);
    ExitB->setGeometry(240, 152, 89, 33);
    Auswahl->setGeometry(24, 152, 89, 33);
    SetDefaultButton(Auswahl);
    setTabOrder(Umwandeln, ExitB);
    setTabOrder(ExitB, Auswahl);
    ExitB->setFocus();

    const std::vector<std::string> oldFiles = FilePatterns(kOldFilePatterns);
    OpenDialog1.Filter = QString::fromStdString("alte Vokabel-Dateien|" + oldFiles.at(0) + "|alte UserListe|"
                                                + oldFiles.at(1));
    OpenDialog1.DefaultExt = "dok";
    OpenDialog1.Options = TOpenDialog::ofFileMustExist;
}

void Tkt_wandeln::AuswahlClick()
{
    DateiMess->SetCaption("");
    if (OpenDialog1.Execute(this)) {
        Umwandeln->setEnabled(true);
        Umwandeln->setFocus();
    }
}

void Tkt_wandeln::UmwandelnClick()
{
    if (OpenDialog1.FileName.isEmpty())
        return;
    const std::string source = NativeFileName(OpenDialog1.FileName);
    // Missing, locked or unreadable: the status line says so, and the user
    // picks another file.
    if (upgrader_.Upgrade(source, OutputFolder::Of(source)).Refused())
        Abort();
    DateiMess->SetCaption("... erledigt!");
    Umwandeln->setEnabled(false);
}

void Tkt_wandeln::ExitBClick()
{
    Close();
}

void Tkt_wandeln::Status(const std::string& text)
{
    DateiMess->SetCaption(QString::fromUtf8(text));
}
