#pragma once

#include <QProxyStyle>

namespace fw::ui {

// The program's style: Fusion, whose Alt+letter keys are underlined only
// while Alt is held, as the desktop's own programs draw them; without Alt
// the window looks as if it had none. Fusion on its own underlines them all
// the time.
class MnemonicStyle : public QProxyStyle {
public:
    MnemonicStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Whether the keys are underlined now.
    bool altHeld() const { return altHeld_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAltHeld(bool held);

    bool altHeld_ = false;
};

// A new program style, for QApplication::setStyle.
QStyle* programStyle();

} // namespace fw::ui
