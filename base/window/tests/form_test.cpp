#include "testing/window_driver.h"
#include "window/controls.h"
#include "window/form.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class EntryForm : public TForm {
public:
    EntryForm()
    {
        edit->setGeometry(10, 10, 100, 20);
        ok->setGeometry(10, 40, 100, 20);
        other->setGeometry(10, 70, 100, 20);
        ok->OnClick = [this] { ++okClicks; };
        other->OnClick = [this] { ++otherClicks; };
        SetDefaultButton(ok);
        OnActivate = [this] { ++activations; };
    }
    TEdit* edit = new TEdit(this);
    TBitBtn* ok = new TBitBtn(this, TBitBtn::bkOK);
    TButton* other = new TButton(this, "Anders");
    int okClicks = 0;
    int otherClicks = 0;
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
