/*
 * Stores the enabled state and tells the observers only when it changes.
 */
#include "forms/Control.h"

namespace fw::forms {

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    notify();
}

} // namespace fw::forms
