#include "side_editor.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>

SideEditor::SideEditor()
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
    // Room for the six lines a side has, and no more: the table takes the rest.
    const int margins = 2 * frameWidth() + 2 * static_cast<int>(document()->documentMargin());
    setFixedHeight(6 * fontMetrics().lineSpacing() + margins + fontMetrics().descent());
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Edited(); });
}

void SideEditor::ShowText(const QString& text)
{
    accepted_ = text;
    if (toPlainText() == text)
        return;
    showing_ = true;
    setPlainText(text);
    showing_ = false;
}

void SideEditor::Edited()
{
    if (showing_)
        return;
    const QString text = toPlainText();
    if (!onEdited || onEdited(text)) {
        accepted_ = text;
        return;
    }
    // Refused: the text it had, the cursor where the change began.
    const int position
        = std::max(0, textCursor().position() - static_cast<int>(text.size() - accepted_.size()));
    const QSignalBlocker quiet(this);
    showing_ = true;
    setPlainText(accepted_);
    showing_ = false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(position, static_cast<int>(accepted_.size())));
    setTextCursor(cursor);
}

bool SideEditor::event(QEvent* event)
{
    // Undo and redo are not the text field's own: left unaccepted here, the
    // keys reach the window's actions.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}
