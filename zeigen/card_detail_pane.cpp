#include "card_detail_pane.h"

#include "card_table_model.h"
#include "side_editor.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QString SideText(const TSeite& side)
{
    return QString::fromStdString(EditableSideText(side));
}

} // namespace

CardDetailPane::CardDetailPane(QWidget* parent)
    : QWidget(parent), Front(new SideEditor), Back(new SideEditor), Facts(new QLabel)
{
    Front->setObjectName("Front");
    Back->setObjectName("Back");
    Front->onEdited = [this](const QString& text) { return !onEdited || onEdited(Side::Vorn, text); };
    Back->onEdited = [this](const QString& text) { return !onEdited || onEdited(Side::Hinten, text); };
    Facts->setTextFormat(Qt::PlainText);
    Facts->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* front = new QLabel("&Vorderseite");
    auto* back = new QLabel("&Rückseite");
    front->setBuddy(Front);
    back->setBuddy(Back);
    layout->addWidget(front, 0, 0);
    layout->addWidget(back, 0, 1);
    layout->addWidget(Front, 1, 0);
    layout->addWidget(Back, 1, 1);
    layout->addWidget(Facts, 2, 0, 1, 2);
    Clear();
}

void CardDetailPane::Show(const TKarte& card, std::size_t position)
{
    Front->ShowText(SideText(card.Vorn));
    Back->ShowText(SideText(card.Hinten));
    const QString where = position == 0 ? QString("Kopfkarte") : QString("Position %1").arg(position);
    Facts->setText(QString("%1 · Nummer %2 · Gedreht %3 · Marke vorn %4 · Marke hinten %5")
                       .arg(where)
                       .arg(card.Nummer())
                       .arg(QString::fromStdString(TurnFlagText(card.Gedreht)))
                       .arg(card.Vorn.Marke)
                       .arg(card.Hinten.Marke));
}

void CardDetailPane::Clear()
{
    Front->ShowText({});
    Back->ShowText({});
    Facts->setText("Keine Karte gewählt");
    SetEditable(false);
}

void CardDetailPane::SetEditable(bool editable)
{
    Front->setReadOnly(!editable);
    Back->setReadOnly(!editable);
}
