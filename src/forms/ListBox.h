#pragma once

#include "forms/Control.h"

#include <string>
#include <vector>

namespace fw::forms {

// An unsorted list box: items stay in the order they were added.
//
// Cleared items keep their storage, so a list that is rebuilt over and over
// (the INI preview) reuses its strings instead of allocating new ones.
class ListBox : public Control {
public:
    struct Change {
        enum class Kind { Cleared, Appended, SelectionMoved };
        Kind kind;
        std::size_t index; // first appended item, or the new selection
    };
    using ListObserver = ObserverList<const Change&>::Observer;

    using Control::Control;

    std::size_t count() const { return count_; }
    const std::string& item(std::size_t index) const;
    std::vector<std::string> items() const;

    void addItem(std::string_view text);
    // Adds one item made of two parts joined with nothing between them.
    void addItem(std::string_view first, std::string_view second);
    void clear();

    // Strings held for reuse, the items' own included.
    std::size_t storedItems() const { return items_.size(); }
    // Room for strings before the storage grows again.
    std::size_t storageCapacity() const { return items_.capacity(); }
    // Gives back the strings held beyond the items when they are far more
    // than the items (a preview of 20,000 appended lines rebuilt to 46), and
    // keeps them otherwise, so that a rebuild of the same size allocates
    // nothing. True when it gave strings back.
    bool releaseSpareStorage();

    // Selected item index, -1 when none is selected.
    long listIndex() const { return listIndex_; }
    void setListIndex(long index);

    // Told of every change of the items and of the selection (besides the
    // general observers of Control, which are told of enabled-state changes).
    ObserverList<const Change&>::Id subscribeList(ListObserver observer) {
        return listObservers_.subscribe(std::move(observer));
    }
    void unsubscribeList(ObserverList<const Change&>::Id id) { listObservers_.unsubscribe(id); }

private:
    void tell(Change change);

    std::vector<std::string> items_; // the first count_ are the list's items
    std::size_t count_ = 0;
    long listIndex_ = -1;
    ObserverList<const Change&> listObservers_;
};

} // namespace fw::forms
