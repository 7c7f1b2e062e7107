#include "card_detail_pane.h"

#include "card_table_model.h"
#include "text/card_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QPlainTextEdit* SideView()
{
    auto* side = new QPlainTextEdit;
    side->setReadOnly(true);
    side->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    side->setLineWrapMode(QPlainTextEdit::NoWrap);
    side->setTabChangesFocus(true);
    // Room for the six lines a side has, and no more: the table takes the rest.
    const int margins = 2 * side->frameWidth() + 2 * static_cast<int>(side->document()->documentMargin());
    side->setFixedHeight(6 * side->fontMetrics().lineSpacing() + margins + side->fontMetrics().descent());
    return side;
}

QString SideText(const TSeite& side)
{
    QStringList lines;
    for (const std::string& line : SideLines(side))
        lines << QString::fromStdString(line);
    return lines.join('\n');
}

} // namespace

CardDetailPane::CardDetailPane(QWidget* parent)
    : QWidget(parent), Front(SideView()), Back(SideView()), Facts(new QLabel)
{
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
    Front->setPlainText(SideText(card.Vorn));
    Back->setPlainText(SideText(card.Hinten));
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
    Front->clear();
    Back->clear();
    Facts->setText("Keine Karte gewählt");
}
