#pragma once

#include <QWidget>

#include <functional>

class TButton;

// A program's window: fixed in size, with the handlers that the tools bind
// by name. Everything the window runs for the user runs under the failure
// display (Guarded).
class TForm : public QWidget {
public:
    TForm();

    // Places the window; width and height are its outer size, frame and title included.
    void SetBounds(int left, int top, int outerWidth, int outerHeight);
    void SetColor(const QColor& color);

    // Raised once, when the window is first shown after start-up.
    std::function<void()> OnActivate;

    // Closes the window; closing the main window ends the program.
    void Close();
    bool Closed() const { return closed_; }

    // Enter clicks this button, while it is visible and enabled, whenever the
    // focus is not on a button: in a control that is not a button, or on the
    // window itself since the focused control was disabled or hidden.
    void SetDefaultButton(TButton* button) { defaultButton_ = button; }

    // Asked when the user closes the window by its frame; false keeps the
    // window open. The program's own Close always closes.
    std::function<bool()> OnCloseQuery;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool activated_ = false;
    bool closing_ = false;
    bool closed_ = false;
    TButton* defaultButton_ = nullptr;
};

// The frame and title bar that the outer size of a window includes.
inline constexpr int kFrameWidth = 8;
inline constexpr int kFrameHeight = 27;
