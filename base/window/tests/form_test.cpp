#include "testing/window_driver.h"
#include "window/controls.h"
#include "window/form.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

class EntryForm : public TForm {
public:
    EntryForm()
    {
        edit->setGeometry(10, 10, 100, 20);
        ok->setGeometry(10, 40, 100, 20);
        other->setGeometry(10, 70, 100, 20);
        last->setGeometry(10, 100, 100, 20);
        ok->OnClick = [this] { ++okClicks; };
        other->OnClick = [this] { ++otherClicks; };
        last->OnClick = [this] { ++lastClicks; };
        SetDefaultButton(ok);
        OnActivate = [this] { ++activations; };
    }
    TEdit* edit = new TEdit(this);
    TBitBtn* ok = new TBitBtn(this, TBitBtn::bkOK);
    TButton* other = new TButton(this, "Anders");
    TButton* last = new TButton(this, "Zuletzt");
    int okClicks = 0;
    int otherClicks = 0;
    int lastClicks = 0;
    int activations = 0;
};

} // namespace

TEST(Form, EnterInAnEditFieldClicksTheDefaultButtonWhileItIsShown)
{
    EntryForm form;
    ShowActive(form);
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(form.okClicks, 1);

    form.ok->hide();
    QTest::keyClick(form.edit, Qt::Key_Enter);
    EXPECT_EQ(form.okClicks, 1);
}

TEST(Form, EnterOnAButtonClicksThatButton)
{
    EntryForm form;
    ShowActive(form);
    form.other->setFocus();
    QTest::keyClick(form.other, Qt::Key_Return);
    EXPECT_EQ(form.otherClicks, 1);
    EXPECT_EQ(form.okClicks, 0);
}

// Also once the window is activated again, where Qt would put the focus on
// the first control of the tab order: here the OK button, the edit field being
// disabled.
TEST(Form, AFocusedControlThatIsDisabledOrHiddenLeavesEnterToTheDefaultButton)
{
    const std::function<void(QWidget*)> goAway[] = {
        [](QWidget* control) { control->setEnabled(false); },
        [](QWidget* control) { control->hide(); },
    };
    for (const auto& away : goAway) {
        EntryForm form;
        form.SetDefaultButton(form.last);
        form.edit->setEnabled(false);
        ShowActive(form);
        form.other->setFocus();
        away(form.other);
        EXPECT_EQ(QApplication::focusWidget(), &form);
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
        ActivateAgain(form);
        EXPECT_EQ(QApplication::focusWidget(), &form);
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
        EXPECT_EQ(form.lastClicks, 2);
        EXPECT_EQ(form.okClicks, 0);

        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form.ok);
    }
}

TEST(Form, BitButtonOfKindOkSaysOk)
{
    EntryForm form;
    EXPECT_EQ(form.ok->Caption(), "OK");
    EXPECT_FALSE(form.ok->icon().isNull());
}

TEST(Form, EditFieldSelectsItsTextOnFocusSoTypingReplacesIt)
{
    EntryForm form;
    ShowActive(form);
    form.other->setFocus();
    form.edit->SetText("0");
    form.edit->setFocus();
    QTest::keyClicks(form.edit, "12");
    EXPECT_EQ(form.edit->Text(), "12");
}

TEST(Form, OnActivateRunsOnceAfterStartUp)
{
    EntryForm form;
    form.show();
    form.hide();
    form.show();
    EXPECT_EQ(form.activations, 1);
}
