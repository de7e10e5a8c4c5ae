#pragma once

#include <QPointer>
#include <QWidget>

namespace fw::ui {

// Gives the keyboard focus back to the control that opened a dialog or a
// picker once that is gone, and makes its window the active one again.
//
// Qt does not always do it by itself: a window system that hands the focus
// back while a popup of the closing dialog (the file name's completion list)
// is still open has its hand-over ignored, and the window is left inactive
// with nothing focused. With a screen reader running, key presses reach the
// dialog late, after an answer over the accessibility bus, which makes that
// order the usual one.
class FocusReturn {
public:
    // Remembers the control that has the focus now, or `fallback`'s window
    // when no control has it.
    explicit FocusReturn(QWidget* fallback = nullptr);
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    // Gives the focus back, now and once the events of the closing have run.
    ~FocusReturn();

    QWidget* opener() const { return opener_; }

    // Makes `opener`'s window active again, where it is shown and no other
    // dialog or popup is up, and puts the focus on `opener`.
    static void restore(QWidget* opener);

private:
    QPointer<QWidget> opener_;
};

// Closes the popups that belong to `dialog` (a completion list, an open
// drop-down list), so that nothing of it is left open when it closes.
void closePopupsOf(QWidget& dialog);

} // namespace fw::ui
