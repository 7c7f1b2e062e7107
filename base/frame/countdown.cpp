#include "frame/countdown.h"

#include "rtl/convert.h"
#include "window/controls.h"
#include "window/form.h"
#include "window/message_pump.h"

Countdown::Countdown(TForm& form, TLabel& counter, std::uint16_t& ticks)
    : form_(form), counter_(counter), ticks_(ticks)
{
    form_.OnCloseQuery = [this] {
        if (!Running())
            return true;
        closeRequested_ = true;
        return false;
    };
}

void Countdown::Run()
{
    ++depth_;
    ticks_ = 0;
    do {
        counter_.SetCaption(QString::fromStdString(IntToStr(10 - ticks_)));
        ProcessMessages();
    } while (ticks_ <= 9 && !form_.Closed());
    --depth_;
    form_.Close();
}
