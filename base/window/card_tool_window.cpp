#include "card_tool_window.h"

#include "convert.h"
#include "message_pump.h"

CardToolWindow::CardToolWindow(FileLayer& files)
    : Label1(new TLabel(this)),
      erledigtL(new TLabel(this)),
      zzL(new TLabel(this)),
      StartB(new TButton(this, "Start")),
      EndeB(new TButton(this, "Ende")),
      Timer1(this),
      cards_(files)
{
    setFont(DesignFont("MS Sans Serif", 11));
    Label1->setFont(DesignFont("MS Sans Serif", 19, true));
    erledigtL->setFont(DesignFont("MS Sans Serif", 19));
    zzL->setFont(DesignFont("MS Sans Serif", 19));
    erledigtL->SetFontColor(Colors::clYellow);
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

void CardToolWindow::Timer1Timer()
{
    ++Ticks;
}

void CardToolWindow::Status(const std::string& text)
{
    erledigtL->SetCaption(QString::fromUtf8(text));
}

void CardToolWindow::Counter(const std::string& text)
{
    zzL->SetCaption(QString::fromUtf8(text));
}

void CardToolWindow::CountdownClose()
{
    CountdownScope countdown(*this);
    Ticks = 0;
    do {
        zzL->SetCaption(QString::fromStdString(IntToStr(10 - Ticks)));
        ProcessMessages();
    } while (Ticks <= 9 && !Closed());
    Close();
}

bool CardToolWindow::ChooseFile(const QString& filter)
{
    OpenDialog1.InitialDir = ".";
    OpenDialog1.Filter = filter;
    return OpenDialog1.Execute(this);
}

void CardToolWindow::PlaceLines(QRect title, QRect status, QRect counter)
{
    Label1->setGeometry(title);
    erledigtL->setGeometry(status);
    zzL->setGeometry(counter);
}

void CardToolWindow::LayOutPurple(const QString& caption, const QString& title, int outerHeight)
{
    setWindowTitle(caption);
    SetBounds(192, 114, 490, outerHeight);
    SetColor(Colors::clPurple);
    PlaceLines({24, 16, 433, 33}, {8, 304, 465, 25}, {200, 344, 81, 29});
    Label1->SetCaption(title);
    Label1->SetBackground(Colors::clBtnFace);
    Label1->SetFontColor(Colors::clPurple);
    zzL->SetFontColor(Colors::clFuchsia);
    StartB->setGeometry(32, 344, 153, 33);
    EndeB->setGeometry(296, 344, 153, 33);
    setTabOrder(StartB, EndeB);
    StartB->setFocus();
    Timer1.SetInterval(500);
}
