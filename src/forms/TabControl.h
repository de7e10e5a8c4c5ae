#pragma once

#include "forms/Control.h"

#include <functional>

namespace fw::forms {

// A tab control. Its Click action runs on every change of the selected tab and
// receives the index of the tab that was selected before.
class TabControl : public Control {
public:
    TabControl(std::string name, int tabCount) : Control(std::move(name)), tabCount_(tabCount) {}

    int tabCount() const { return tabCount_; }
    int tab() const { return tab_; }
    void setTab(int tab);

    void setClickAction(std::function<void(int previousTab)> action) { click_ = std::move(action); }

private:
    int tabCount_;
    int tab_ = 0;
    std::function<void(int)> click_;
};

} // namespace fw::forms
