#pragma once

#include "card/karte.h"

#include <QWidget>

#include <cstddef>

class QLabel;
class QPlainTextEdit;

// The card selected in the table in full, below it: both sides with every
// line, one below the other, and the card's number, turn flag and Marke
// bytes. Read-only; its text can be selected and copied.
class CardDetailPane : public QWidget {
public:
    explicit CardDetailPane(QWidget* parent = nullptr);

    void Show(const TKarte& card, std::size_t position);
    // No card selected.
    void Clear();

    QPlainTextEdit* Front;
    QPlainTextEdit* Back;
    QLabel* Facts;
};
