#include "forms/Control.h"

#include <algorithm>

namespace fw::forms {

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    notify();
}

Control::ObserverId Control::subscribe(Observer observer) {
    const ObserverId id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Control::unsubscribe(ObserverId id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Control::notify() {
    // Indexed loop: an observer may subscribe another one while we iterate.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        auto observer = observers_[i].second;
        observer();
    }
}

} // namespace fw::forms
