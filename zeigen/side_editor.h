#pragma once

#include <QPlainTextEdit>

#include <functional>

// One side of the selected card as it is edited in the detail pane. Every
// change the user makes goes to onEdited at once; a change it refuses is
// taken back, the cursor where it was. Undo and redo are left to the
// window, whose history holds every edit of the file, not only this side's.
class SideEditor : public QPlainTextEdit {
public:
    SideEditor();

    // Shows a side's text as it is, without calling onEdited.
    void ShowText(const QString& text);

    // Takes the text the user made; false refuses it.
    std::function<bool(const QString& text)> onEdited;

protected:
    bool event(QEvent* event) override;

private:
    void Edited();

    QString accepted_;
    bool showing_ = false;
};
