#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// The platform's colours by name, as the windows are designed with them.
namespace Colors {
inline const QColor clBlack{0x00, 0x00, 0x00};
inline const QColor clGreen{0x00, 0x80, 0x00};
inline const QColor clNavy{0x00, 0x00, 0x80};
inline const QColor clPurple{0x80, 0x00, 0x80};
inline const QColor clRed{0xFF, 0x00, 0x00};
inline const QColor clLime{0x00, 0xFF, 0x00};
inline const QColor clYellow{0xFF, 0xFF, 0x00};
inline const QColor clFuchsia{0xFF, 0x00, 0xFF};
inline const QColor clBtnFace{0xF0, 0xF0, 0xF0};
inline const QColor clWindowText{0x00, 0x00, 0x00};
} // namespace Colors

// A font of the design: family, height in pixels, bold or not. A family that
// this machine lacks ("MS Sans Serif", "System", "Times New Roman") falls back
// to a Liberation font of the same widths, else to the platform's font of the
// same kind, at the same pixel size.
QFont DesignFont(const QString& family, int pixelHeight, bool bold = false);

// Label of fixed size with centred plain text, the way every tool shows its lines.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // Paints the label at once, before the running handler goes on.
    void Refresh() { repaint(); }

    void SetFontColor(const QColor& color);
    // Gives the label a background of its own instead of the window's.
    void SetBackground(const QColor& color);
};

// Push button whose OnClick runs under the failure display.
class TButton : public QPushButton {
public:
    TButton(QWidget* parent, const QString& caption);

    std::function<void()> OnClick;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // Runs the click handler exactly as a user's click would.
    void Click();
};

// Button with a glyph; of its kinds only OK is used: caption "OK", the OK
// glyph, and the window's default button.
class TBitBtn : public TButton {
public:
    enum Kind { bkOK };
    TBitBtn(QWidget* parent, Kind kind);
};

// Edit field that selects its whole text whenever it gets the focus, so that
// typing replaces what stands there.
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }

protected:
    void focusInEvent(QFocusEvent* event) override;
};
