#include "kt_wandelnU.h"

#include "card/file_kinds.h"
#include "rtl/abort.h"
#include "rtl/quoted.h"
#include "status_line.h"
#include "upgrade_name.h"
#include "window/exception_display.h"
#include "window/file_names.h"
#include "window/message_boxes.h"

Tkt_wandeln::Tkt_wandeln(FileLayer& files)
    : Umwandeln(new TButton(this, "Umwandeln")),
      ExitB(new TButton(this, "Exit")),
      TitelL(new TLabel(this)),
      Auswahl(new TButton(this, "Auswahl")),
      DateiMess(new TLabel(this)),
      files_(files)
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
    const OutputFolder folder = OutputFolder::Of(source);
    const std::string output = folder.PathOf(UpgradeName(source));
    // Kept unless the user answers otherwise; one that appears meanwhile is
    // kept too, and the failure names it. A source that is its own output
    // is the upgrader's to refuse.
    ExistingOutput existing = ExistingOutput::Keep;
    const std::optional<FileIdentity> standing = files_.IdentityOf(output);
    if (standing && standing != files_.IdentityOf(source)) {
        DateiMess->SetCaption("");
        if (!Ask(this,
                 "Die Datei " + ReadableMessage(Quoted(output))
                     + " gibt es schon. Soll die umgewandelte Datei sie ersetzen? Was in ihr gelernt wurde "
                       "(die Marken der Karten), geht dann verloren.",
                 "Ersetzen", "Behalten"))
            return;
        existing = ExistingOutput::Replace;
    }
    const ToolOutcome upgraded = OldFileUpgrader(files_, existing, this).Upgrade(source, folder);
    // Missing, locked or unreadable: the status line says so, and the user
    // picks another file.
    if (upgraded.Refused())
        Abort();
    DateiMess->SetCaption(QString::fromUtf8(kUpgradedLine));
    Umwandeln->setEnabled(false);
    for (const std::string& note : upgraded.notes)
        Tell(this, MessageText(ReadableMessage(note)));
}

void Tkt_wandeln::ExitBClick()
{
    Close();
}

void Tkt_wandeln::Step(SourceStep step)
{
    DateiMess->SetCaption(QString::fromUtf8(StatusLine(step)));
}
