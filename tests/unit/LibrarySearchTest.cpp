// Search as you type: folding of case and accents, words in any order.
#include "library/LibraryIndex.h"
#include "library/SearchText.h"

#include <gtest/gtest.h>

namespace {

using fw::library::foldForSearch;
using fw::library::LibraryRow;
using fw::library::SearchQuery;

TEST(SearchFold, CaseAndAccentsGo) {
    struct Case {
        std::string text, folded;
    };
    for (const Case& c : std::vector<Case>{
             {"Pinball Dreams", "pinball dreams"},
             {"\xC3\x89"
              "clair",
              "eclair"}, // É (precomposed)
             {"E\xCC\x81"
              "clair",
              "eclair"}, // E + combining acute
             {"Stra\xC3\x9F"
              "e",
              "strasse"}, // ß
             {"\xC3\x86"
              "on \xC5\x92uvre",
              "aeon oeuvre"}, // Æ, Œ
             {"\xC3\x98"
              "ystein \xC5\x81"
              "\xC3\xB3"
              "d\xC5\xBA",
              "oystein lodz"}, // Ø, Ł, ó, ź
             {"\xC3\x87"
              "A \xC3\x91"
              "o",
              "ca no"}, // Ç, Ñ
             {"\xC4\xB0"
              "stanbul",
              "istanbul"}, // İ
             {"\xCE\x86"
              "\xCE\xA1\xCE\x97\xCE\xA3",
              "\xCE\xB1\xCF\x81\xCE\xB7\xCF\x83"},     // Greek: case, tonos
             {"\xD0\x96\xD0\x81", "\xD0\xB6\xD0\xB5"}, // Cyrillic Ж, Ё
             {"x\xFFy\xC3", "x\xFFy\xC3"},             // not UTF-8: kept
             {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},     // € stays
             {"a\xC2\xA0"
              "b",
              "a b"}, // no-break space
         })
        EXPECT_EQ(foldForSearch(c.text), c.folded) << c.text;
}

LibraryRow row(std::string name, std::string folder, std::string diskA = {}, std::string diskB = {}) {
    LibraryRow r;
    r.name = std::move(name);
    r.root = "/home/ann/Atari";
    r.folder = std::move(folder);
    r.path = r.folder + "/" + r.name + ".fwc";
    r.diskA = std::move(diskA);
    r.diskB = std::move(diskB);
    return r;
}

TEST(Search, WordsInAnyOrderOverNameDisksAndFolder) {
    fw::library::LibraryIndex index;
    const auto pinball =
        index.upsert(row("Pinball Dreams", "/home/ann/Atari/Flipper", "PD Disk 1.st", "PD Disk 2.st"));
    const auto eclair = index.upsert(row("\xC3\x89"
                                         "clair",
                                         "/home/ann/Atari/Fran\xC3\xA7"
                                         "ais"));
    const auto dm = index.upsert(row("Dungeon Master", "/home/ann/Atari", "DM.msa"));
    const auto all = std::vector<fw::library::RowId>{pinball, eclair, dm};
    struct Case {
        std::string typed;
        std::vector<fw::library::RowId> found;
    };
    for (const Case& c : std::vector<Case>{
             {"", all},
             {"   ", all},
             {"pinball", {pinball}},
             {"PINBALL", {pinball}},
             {"dreams pinball", {pinball}},
             {"e", {pinball, eclair, dm}},
             {"\xC3\xA9"
              "cl",
              {eclair}},                  // é typed finds É
             {"francais", {eclair}},      // the folder, without its cedilla
             {"flipper disk", {pinball}}, // folder and disk name
             {"disk 2", {pinball}},
             {"atari", all}, // the chosen folder's own name
             {"ann", {}},    // what lies above it is not searched
             {"dm.msa", {dm}},
             {"pinball master", {}}, // every word must be there
             {"mdreams", {}},        // no word runs over from one part to the next
             {"dreamspd", {}},
         }) {
        EXPECT_EQ(index.search(SearchQuery(c.typed)), c.found) << c.typed;
        for (const auto id : all) {
            const bool expected = std::find(c.found.begin(), c.found.end(), id) != c.found.end();
            EXPECT_EQ(index.matches(id, SearchQuery(c.typed)), expected) << c.typed;
        }
    }
}

TEST(Search, QueryWords) {
    EXPECT_TRUE(SearchQuery("  \t ").empty());
    EXPECT_EQ(SearchQuery("b  Aaa b \xC3\x89t\xC3\xA9").words(),
              (std::vector<std::string>{"aaa", "ete", "b"}));
}

} // namespace
