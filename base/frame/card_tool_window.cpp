/*
 * Sets up the controls and fonts that the card tools share, and uses zzL both for card numbers and
 * for the closing countdown, which is handed Ticks, advanced by each timer tick.
 */
#include "frame/card_tool_window.h"

// countdown_ is declared last in the class and so is built after zzL and Ticks, which it is given
// here.
CardToolWindow::CardToolWindow()
    : Label1(new TLabel(this)),
      erledigtL(new TLabel(this)),
      zzL(new TLabel(this)),
      StartB(new TButton(this, "Start")),
      EndeB(new TButton(this, "Ende")),
      Timer1(this),
      countdown_(*this, *zzL, Ticks)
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

void CardToolWindow::CardDone(std::uint32_t number)
{
    zzL->SetCaption(QString::number(number));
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
