/*
 * Keeps the list's items in the first count_ strings of items_; the strings after them are left
 * over from cleared lists. Adding an item overwrites a left-over string before the vector grows,
 * and list observers hear of each change after it is made.
 */
#include "forms/ListBox.h"

#include "forms/ValueRefused.h"

#include <algorithm>

namespace fw::forms {

std::vector<std::string> ListBox::items() const {
    return {items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count_)};
}

const std::string& ListBox::item(std::size_t index) const {
    if (index >= count_) throw ValueRefused("list item " + std::to_string(index) + " does not exist");
    return items_[index];
}

void ListBox::addItem(std::string_view text) { addItem(text, {}); }

void ListBox::addItem(std::string_view first, std::string_view second) {
    if (count_ == items_.size()) items_.emplace_back();
    std::string& item = items_[count_];
    item.reserve(first.size() + second.size());
    item.assign(first);
    item.append(second);
    ++count_;
    if (!listObservers_.empty()) tell({Change::Kind::Appended, count_ - 1});
}

void ListBox::clear() {
    count_ = 0;
    // The selection goes too, but observers are told only Cleared, with no SelectionMoved.
    listIndex_ = -1;
    if (!listObservers_.empty()) tell({Change::Kind::Cleared, 0});
}

bool ListBox::releaseSpareStorage() {
    // Room for a list twice its present size, and never less than a preview's worth.
    constexpr std::size_t kAlwaysKept = 256;
    const std::size_t kept = std::max(kAlwaysKept, 2 * count_);
    // With 46 items `kept` is 256: up to 512 stored strings stay, while 20,000 are cut to 256.
    if (items_.size() <= 2 * kept) return false;
    items_.resize(kept);
    items_.shrink_to_fit();
    return true;
}

void ListBox::setListIndex(long index) {
    if (index < -1 || index >= static_cast<long>(count_))
        throw ValueRefused("list index " + std::to_string(index) + " is out of range");
    if (index == listIndex_) return;
    listIndex_ = index;
    // Deselecting passes -1, which arrives as the largest std::size_t.
    tell({Change::Kind::SelectionMoved, static_cast<std::size_t>(index)});
}

void ListBox::tell(Change change) { listObservers_.notify(change); }

} // namespace fw::forms
