#include "frame/card_tool_window.h"

void CardToolWindow::LayOutCounterBetweenButtons(const QString& caption, const QString& title,
                                                 int outerHeight)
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
