#include "window/controls.h"

#include "window/exception_display.h"
#include "window/standard_icon.h"

QFont DesignFont(const QString& family, int pixelHeight, bool bold)
{
    const bool serif = family.contains("Times");
    QFont font(family);
    // Liberation's fonts have the widths of the Windows fonts the windows were
    // laid out with, so the texts fit their labels as designed.
    font.setFamilies({family, serif ? "Liberation Serif" : "Liberation Sans"});
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    // Labels show file names and entries, which must never be read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(false);
}

void TLabel::SetFontColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void TLabel::SetBackground(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    setAutoFillBackground(true);
}

TButton::TButton(QWidget* parent, const QString& caption) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click()
{
    if (OnClick)
        Guarded(OnClick);
}

TBitBtn::TBitBtn(QWidget* parent, Kind) : TButton(parent, "OK")
{
    setIcon(StandardIcon(QStyle::SP_DialogOkButton));
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}
