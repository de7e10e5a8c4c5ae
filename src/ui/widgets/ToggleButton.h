#pragma once

#include <QPushButton>

namespace fw::ui {

// A check box or option button drawn as a button that stays pressed while it
// is on. Besides the pressed look, a mark at its left says the state without
// relying on the shade: a dot while it is on, a dash while a check box is
// partly on (its value 2), nothing while it is off.
class ToggleButton : public QPushButton {
    Q_OBJECT
public:
    enum class Meaning { CheckBox, OptionButton };

    ToggleButton(Meaning meaning, const QString& text, QWidget* parent = nullptr);

    Meaning meaning() const { return meaning_; }
    // Partly on: drawn raised with a dash, its text as enabled as ever.
    bool isMixed() const { return mixed_; }
    void setMixed(bool mixed);

    // Where the state mark is drawn, in the button's coordinates.
    QRect markRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Meaning meaning_;
    bool mixed_ = false;
};

} // namespace fw::ui
