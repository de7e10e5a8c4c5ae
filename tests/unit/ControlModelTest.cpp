/*
 * Pins down when the form controls run their actions, notify their observers and refuse values.
 * Each test builds a control directly, without a form, attaches counting or recording lambdas, and
 * compares what they heard with the control's final state. Setting a value that is already there
 * stays silent, and a refused value throws ValueRefused. The form's handlers hang on these
 * actions, so an extra or missing call here would change what a click or a load does.
 */
#include "forms/CheckBox.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/Slider.h"
#include "forms/TabControl.h"
#include "forms/TextBox.h"
#include "forms/ValueRefused.h"

#include <gtest/gtest.h>

using namespace fw::forms;

// The box starts empty, so "a" and then "" are the two changes; the repeated "a" counts for
// nothing.
TEST(TextBox, ChangeRunsOnlyWhenTheTextDiffers) {
    TextBox box("txt");
    int changes = 0;
    box.setChangeAction([&] { ++changes; });
    box.setText("a");
    box.setText("a");
    box.setText("");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.text(), "");
}

// edit() stands for typing and runs the change action even for an equal text, unlike setText().
// Observers are still told once.
TEST(TextBox, EveryUserEditChangesAlsoOneThatLeavesTheText) {
    TextBox box("txt");
    int changes = 0, shown = 0;
    box.setChangeAction([&] { ++changes; });
    box.subscribe([&] { ++shown; });
    box.edit("a");
    box.edit("a"); // "a" selected and typed over with "a"
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(shown, 1); // views hear of real changes only
    EXPECT_EQ(box.text(), "a");
}

// The text is stored before the action runs, so a handler may read it from the box.
TEST(TextBox, ActionSeesTheNewTextAndRunsOnDisabledBoxes) {
    TextBox box("txt");
    box.setEnabled(false);
    std::string seen;
    box.setChangeAction([&] { seen = box.text(); });
    box.setText("C:\\TOS");
    EXPECT_EQ(seen, "C:\\TOS");
}

TEST(CheckBox, AcceptsZeroOneTwoAndRefusesOthers) {
    CheckBox check("chk");
    int clicks = 0;
    check.setClickAction([&] { ++clicks; });
    check.setValue(2);
    check.setValue(2);
    check.setValue(1);
    // From 0 to 2 and from 2 to 1 are the two clicks; the second 2 is none.
    EXPECT_EQ(clicks, 2);
    for (int bad : {-1, 3, 1000}) {
        EXPECT_THROW(check.setValue(bad), ValueRefused) << bad;
        EXPECT_EQ(check.value(), 1);
    }
    EXPECT_EQ(clicks, 2);
}

// Both 1 and 2 go to 0, so a click never brings the greyed state back.
TEST(CheckBox, AUserClickTurnsOffAndOnAndGreyedOff) {
    CheckBox check("chk");
    for (const auto& [before, after] : {std::pair{0, 1}, {1, 0}, {2, 0}}) {
        check.setValue(before);
        check.toggle();
        EXPECT_EQ(check.value(), after) << before;
    }
}

TEST(OptionButton, SelectingClearsTheGroupSilentlyAndClicksOnce) {
    OptionGroup group;
    OptionButton a("a", group), b("b", group), c("c", group);
    int clicksA = 0, clicksB = 0;
    a.setClickAction([&] { ++clicksA; });
    b.setClickAction([&] { ++clicksB; });
    a.setValue(true);
    a.setValue(true);
    b.setValue(true);
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value());
    EXPECT_EQ(group.selected(), &b);
    // Still 1: b cleared a without running a's action.
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
    b.setValue(false); // clearing runs nothing and may leave the group empty
    EXPECT_EQ(group.selected(), nullptr);
    EXPECT_EQ(clicksB, 1);
    (void)c;
}

// Selecting a clears b before a's action runs. The action then clears a as well, and that must
// last: setValue may not write true again afterwards, so the group ends up empty.
TEST(OptionButton, ClickActionMayUnselectItsOwnButton) {
    OptionGroup group;
    OptionButton a("a", group), b("b", group);
    b.setValue(true);
    a.setClickAction([&] { a.setValue(false); });
    a.setValue(true);
    EXPECT_FALSE(a.value());
    EXPECT_FALSE(b.value());
}

TEST(Slider, RefusesValuesOutsideItsRange) {
    // The range runs from 1 to 10 with both ends allowed; the starting value is held to it too, as
    // the last check shows.
    Slider slider("sld", {1, 10, 1, 2}, 1);
    int changes = 0;
    slider.setChangeAction([&] { ++changes; });
    EXPECT_THROW(slider.setValue(0), ValueRefused);
    EXPECT_THROW(slider.setValue(11), ValueRefused);
    EXPECT_EQ(slider.value(), 1);
    slider.setValue(10);
    slider.setValue(10);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(Slider("bad", {1, 10, 1, 2}, 0), ValueRefused);
}

TEST(Slider, DragScrollsOnEveryMoveAndChangesOnceAtTheEnd) {
    Slider slider("sld", {0, 255, 1, 5}, 0);
    std::vector<std::string> events;
    slider.setChangeAction([&] { events.push_back("change " + std::to_string(slider.value())); });
    slider.setScrollAction([&] { events.push_back("scroll " + std::to_string(slider.value())); });
    slider.beginDrag();
    slider.dragTo(10);
    slider.dragTo(20);
    slider.endDrag();
    EXPECT_EQ(events, (std::vector<std::string>{"scroll 10", "scroll 20", "change 20"}));

    events.clear();
    // The slider stands at 20 from the first drag. The end of a drag is compared with its start,
    // not with the last move, so 30 and back to 20 scrolls twice without a change.
    slider.beginDrag(); // a drag that comes back to where it started changes nothing
    slider.dragTo(30);
    slider.dragTo(20);
    slider.endDrag();
    EXPECT_EQ(events, (std::vector<std::string>{"scroll 30", "scroll 20"}));
}

TEST(ListBox, KeepsOrderReusesStorageAndTracksSelection) {
    ListBox list("lst");
    std::vector<ListBox::Change::Kind> kinds;
    list.subscribeList([&](const ListBox::Change& change) { kinds.push_back(change.kind); });
    list.addItem("b");
    list.addItem("a");
    list.setListIndex(1);
    EXPECT_EQ(list.items(), (std::vector<std::string>{"b", "a"}));
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    // Clearing also drops the selection, but observers hear one Cleared and no SelectionMoved; the
    // refused calls below add no entry to kinds either.
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_THROW(list.item(0), ValueRefused);
    list.addItem("c");
    EXPECT_EQ(list.items(), (std::vector<std::string>{"c"}));
    // With one item left, index 0 is the last valid one.
    EXPECT_THROW(list.setListIndex(1), ValueRefused);
    using K = ListBox::Change::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Appended, K::Appended, K::SelectionMoved, K::Cleared, K::Appended}));
}

// The action receives the tab that was left: 0 on the way to 3, then 3 on the way to 7. Eight tabs
// are numbered 0 to 7, so 8 is refused.
TEST(TabControl, ClickGetsThePreviousTabOnEveryChange) {
    TabControl tabs("SSTab1", 8);
    std::vector<int> previous;
    tabs.setClickAction([&](int tab) { previous.push_back(tab); });
    tabs.setTab(3);
    tabs.setTab(3);
    tabs.setTab(7);
    EXPECT_EQ(previous, (std::vector<int>{0, 3}));
    EXPECT_THROW(tabs.setTab(8), ValueRefused);
}

TEST(Control, ObserversHearValueAndEnabledChanges) {
    CheckBox check("chk");
    int heard = 0;
    const auto id = check.subscribe([&] { ++heard; });
    check.setValue(1);
    check.setEnabled(false);
    check.setEnabled(false);
    // One for the value and one for disabling; disabling again changes nothing and is not
    // reported.
    EXPECT_EQ(heard, 2);
    check.unsubscribe(id);
    check.setValue(0);
    EXPECT_EQ(heard, 2);
}
