// The preview list reuses its strings across rebuilds, and gives them back
// when a long session's appended lines are rebuilt away.
#include "StartedForm.h"
#include "forms/ListBox.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

void fill(forms::ListBox& list, std::size_t count, const std::string& text) {
    for (std::size_t i = 0; i < count; ++i)
        list.addItem(text);
}

TEST(ListStorage, RebuildOfTheSameSizeReusesItsStrings) {
    forms::ListBox list("lstINI");
    const std::string line(255, 'x'); // beyond any small-string buffer
    fill(list, 46, line);
    const char* first = list.item(0).data();
    const char* last = list.item(45).data();

    for (int round = 0; round < 3; ++round) {
        list.clear();
        fill(list, 46, line);
        list.releaseSpareStorage();
    }

    EXPECT_EQ(list.item(0).data(), first) << "the same string storage serves every rebuild";
    EXPECT_EQ(list.item(45).data(), last);
    EXPECT_EQ(list.storedItems(), 46u);
}

TEST(ListStorage, ShrinkingFarBelowWhatItHoldsGivesTheStringsBack) {
    struct Case {
        std::size_t grown, rebuilt, keptAtMost;
        bool released;
    };
    const Case cases[] = {
        {20'046, 46, 256, true}, // a long session of TOS keystrokes, then a tab switch
        {20'046, 5'000, 10'000, true},
        {500, 46, 500, false}, // little spare: kept for reuse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grown);
        forms::ListBox list("lstINI");
        fill(list, c.grown, "Tos = C:\\ATARI\\TOS\\TOS206.IMG");
        list.clear();
        fill(list, c.rebuilt, "line");
        EXPECT_EQ(list.releaseSpareStorage(), c.released);
        EXPECT_LE(list.storedItems(), c.keptAtMost);
        if (c.released) {
            EXPECT_LE(list.storageCapacity(), c.keptAtMost) << "the storage itself shrinks too";
        }
        EXPECT_GE(list.storedItems(), c.rebuilt);
        ASSERT_EQ(list.count(), c.rebuilt);
        EXPECT_EQ(list.item(c.rebuilt - 1), "line");
    }
}

// Through the form: the appended "Tos = " lines stay until the next full
// composition, which gives their storage back.
TEST(ListStorage, FullCompositionAfterManyTosKeystrokesGivesTheStorageBack) {
    auto form = test::startedForm();
    auto& s = form->settings();
    s.SSTab1.setTab(1);
    for (int i = 0; i < 20'000; ++i)
        s.txtTos100.edit(i % 2 ? "C:\\TOS\\A.IMG" : "C:\\TOS\\B.IMG");
    ASSERT_GT(s.lstINI.count(), 20'000u);
    const std::size_t grown = s.lstINI.storedItems();

    s.SSTab1.setTab(0);

    EXPECT_LT(s.lstINI.count(), 100u);
    EXPECT_LE(s.lstINI.storedItems(), 256u) << "was " << grown;
    EXPECT_LE(s.lstINI.storageCapacity(), 256u);
    EXPECT_LE(form->composer().pathLineCapacity(), 256u) << "the paths of the appended lines go too";
}

} // namespace
