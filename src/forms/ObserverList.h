#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace fw::forms {

// The observers that views attach to a model object, each with an id to
// detach it by. An observer may attach or detach observers while it is told.
template <typename... Args> class ObserverList {
public:
    using Observer = std::function<void(Args...)>;
    using Id = std::size_t;

    Id subscribe(Observer observer) {
        const Id id = nextId_++;
        observers_.emplace_back(id, std::move(observer));
        return id;
    }

    void unsubscribe(Id id) {
        std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
    }

    bool empty() const { return observers_.empty(); }

    void notify(Args... args) const {
        // Indexed, and each observer copied before it runs, so that the list
        // may change under the call.
        for (std::size_t i = 0; i < observers_.size(); ++i) {
            const Observer observer = observers_[i].second;
            observer(args...);
        }
    }

private:
    std::vector<std::pair<Id, Observer>> observers_;
    Id nextId_ = 1;
};

} // namespace fw::forms
