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

    // Enter in a control that is not a button clicks this button, while it is
    // visible and enabled.
    void SetDefaultButton(TButton* button) { defaultButton_ = button; }

    // While a countdown runs, closing the window by its frame only registers
    // the request: the countdown still runs to its end and closes the window.
    class CountdownScope {
    public:
        explicit CountdownScope(TForm& form) : form_(form) { ++form_.countdowns_; }
        ~CountdownScope() { --form_.countdowns_; }
        CountdownScope(const CountdownScope&) = delete;
        CountdownScope& operator=(const CountdownScope&) = delete;

    private:
        TForm& form_;
    };
    bool CloseRequested() const { return closeRequested_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool activated_ = false;
    bool closing_ = false;
    bool closed_ = false;
    bool closeRequested_ = false;
    int countdowns_ = 0;
    TButton* defaultButton_ = nullptr;
};

// The frame and title bar that the outer size of a window includes.
inline constexpr int kFrameWidth = 8;
inline constexpr int kFrameHeight = 27;
