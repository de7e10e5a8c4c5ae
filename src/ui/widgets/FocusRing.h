#pragma once

#include <QPointer>
#include <QWidget>

namespace fw::ui {

// A ring 2 pixels wide around the control that has the keyboard focus in a
// window, drawn above every control: black, which stands out at 13:1 from
// the orange of the panels, with a white line inside it for dark controls.
// It shows while the window is active and takes no input.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Lies over the whole of `window`, which owns it.
    explicit FocusRing(QWidget& window);

    // The ring's outer rectangle in the window's coordinates; empty when none shows.
    QRect ringRect() const { return ring_; }

    static constexpr int kWidth = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focus);
    void place();

    QPointer<QWidget> target_;
    QRect ring_;
};

} // namespace fw::ui
