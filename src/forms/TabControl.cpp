/*
 * Refuses a tab outside 0 to tabCount_ - 1; on a change, observers are told before Click gets the
 * previous index.
 */
#include "forms/TabControl.h"

#include "forms/ValueRefused.h"

namespace fw::forms {

void TabControl::setTab(int tab) {
    if (tab < 0 || tab >= tabCount_) throw ValueRefused("tab " + std::to_string(tab) + " does not exist");
    if (tab == tab_) return;
    const int previous = tab_;
    tab_ = tab;
    notify();
    if (click_) click_(previous);
}

} // namespace fw::forms
