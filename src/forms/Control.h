#pragma once

#include "forms/ObserverList.h"

#include <functional>
#include <string>
#include <string_view>

namespace fw::forms {

// An event procedure bound to a control (e.g. chkSTdisk_Click). It runs at once,
// nested inside the assignment that set it off.
using Action = std::function<void()>;

// What every control of a form has: its name, its enabled state and the
// observers through which views learn that the control's state changed.
class Control {
public:
    using Observer = ObserverList<>::Observer;
    using ObserverId = ObserverList<>::Id;

    explicit Control(std::string name) : name_(std::move(name)) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Observers are told after every change of value, text, caption or
    // enabled state. They must not assume anything about which one changed.
    ObserverId subscribe(Observer observer) { return observers_.subscribe(std::move(observer)); }
    void unsubscribe(ObserverId id) { observers_.unsubscribe(id); }

protected:
    void notify() { observers_.notify(); }

private:
    std::string name_;
    bool enabled_ = true;
    ObserverList<> observers_;
};

} // namespace fw::forms
