#pragma once

#include "card/karte.h"
#include "edit/side_text.h"

#include <QWidget>

#include <cstddef>
#include <functional>

class QLabel;
class SideEditor;

// The card selected in the table in full, below it, to read and to edit:
// both sides with every line, one beside the other, and the card's number,
// turn flag and Marke bytes. What is typed into a side goes to onEdited as
// it is typed; a change it refuses is taken back.
class CardDetailPane : public QWidget {
public:
    explicit CardDetailPane(QWidget* parent = nullptr);

    void Show(const TKarte& card, std::size_t position);
    // No card selected.
    void Clear();
    // Whether the sides take typing (a file is open and a card selected).
    void SetEditable(bool editable);

    // Takes a side's text as the user typed it; false refuses it.
    std::function<bool(Side side, const QString& text)> onEdited;

    SideEditor* Front;
    SideEditor* Back;
    QLabel* Facts;
};
