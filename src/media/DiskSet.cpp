/*
 * Reads the disk number out of file names and uses it to group and order the disks of one set. The
 * search for a mark yields a position, a number and a kind; diskSetName turns these into a key and
 * a place, and two names belong together when their keys are equal. diskSetOf filters a list by
 * that key and sorts it, and nextDisk and orderDisks build on its result. Everything here works on
 * the names alone, without a look at the file system.
 */
#include "media/DiskSet.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <cctype>

namespace fw::media {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The cast matters: std::isalpha is undefined for a negative char, which bytes above 127 can be.
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return isDigit(c) || isAlpha(c); }


// The digits at `at`, as a number (saturating); `end` is set past them.
unsigned readNumber(std::string_view text, std::size_t at, std::size_t& end) {
    unsigned value = 0;
    end = at;
    while (end < text.size() && isDigit(text[end])) {
        // Once the value is above 100000 further digits are dropped, so it cannot overflow:
        // "1234567" reads as 123456. `end` still moves past the whole run of digits.
        value = value > 100000 ? value : value * 10 + static_cast<unsigned>(text[end] - '0');
        ++end;
    }
    return value;
}

bool separator(char c) { return c == ' ' || c == '_' || c == '-' || c == '.'; }

// The range is half open and counts from the start of the stem: "GAME_2" gives begin 4, end 6,
// number 2, kind 'n'.
struct Mark {
    std::size_t begin = 0, end = 0; // the part of the stem taken out
    unsigned number = 0;
    char kind = 'n'; // 'n' numbers, 'l' letters: a set does not mix them
};

// "disk" then an optional separator, then a number or a single letter, then
// optionally "of N"; "(N of M)" without the word. The last one in `stem` counts.
std::optional<Mark> lastMark(std::string_view stem) {
    const std::string low = platform::asciiLowered(stem);
    std::optional<Mark> found;
    for (std::size_t at = 0; at < low.size(); ++at) {
        std::size_t p = at;
        // A letter right before the word rules it out, so "mydisk1" has no mark here.
        const bool word = low.compare(at, 4, "disk") == 0 && (at == 0 || !isAlpha(low[at - 1]));
        const bool bare = low[at] == '(' && at + 1 < low.size() && isDigit(low[at + 1]);
        if (!word && !bare) continue;
        p += word ? 4 : 1;
        // One separator at most is skipped: "disk_1" matches, "disk - 1" does not.
        const bool spaced = word && p < low.size() && separator(low[p]);
        if (spaced) ++p;
        Mark mark;
        mark.begin = at;
        if (p < low.size() && isDigit(low[p])) {
            // The start is passed by value and the end by reference, so `p` can serve as both.
            mark.number = readNumber(low, p, p);
        } else if (spaced && p < low.size() && isAlpha(low[p]) && (p + 1 == low.size() || !isAlpha(low[p + 1]))) {
            // A letter stands apart ("Disk B"), so that "Disks" is no disk S.
            mark.number = static_cast<unsigned>(low[p] - 'a' + 1);
            mark.kind = 'l';
            ++p;
        } else {
            continue;
        }
        // " of 3", then the closing parenthesis of "(1 of 3)".
        std::size_t q = p;
        while (q < low.size() && low[q] == ' ') ++q;
        // `q` runs ahead on trial. Without a number after "of", `p` stays right behind the disk's
        // own number and the text that follows remains part of the key.
        if (low.compare(q, 2, "of") == 0) {
            q += 2;
            while (q < low.size() && low[q] == ' ') ++q;
            if (q < low.size() && isDigit(low[q])) {
                std::size_t after;
                // Just the end of the total is wanted. The total is not compared with the disk's
                // number and does not enter the key.
                readNumber(low, q, after);
                p = after;
            }
        } else if (bare) {
            continue; // "(2)" alone says nothing of a set
        }
        if (bare) {
            if (p >= low.size() || low[p] != ')') continue;
            ++p;
        }
        // The mark must end at a word boundary: in "disk 1a" the letter after the 1 rejects it.
        if (p < low.size() && isAlnum(low[p])) continue;
        // Places count from 1, so "Disk 0" is not taken as a mark.
        if (mark.number == 0) continue;
        mark.end = p;
        // A later match replaces an earlier one, which is how the last mark wins.
        found = mark;
    }
    if (found) return found;
    // "GAME_2": an underscore and a number that end the name.
    std::size_t digits = low.size();
    while (digits > 0 && isDigit(low[digits - 1])) --digits;
    // `digits > 1` asks for at least one character before the underscore, so "_2" alone is no set.
    if (digits < low.size() && digits > 1 && low[digits - 1] == '_') {
        std::size_t end;
        const unsigned number = readNumber(low, digits, end);
        if (number > 0) return Mark{digits - 1, low.size(), number, 'n'};
    }
    return std::nullopt;
}

} // namespace

// "Game Disk 1.st" splits into the stem "Game Disk 1" and ".st", and gives the key "game ", \x01,
// "n", ".st" with number 1. A dot at the very start does not begin an extension. The mark's
// offsets come from a lowered copy and are applied to the original stem, so lowering must keep the
// length.
std::optional<DiskSetName> diskSetName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::string_view stem = dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    const std::string_view extension = stem.size() == fileName.size() ? std::string_view{} : fileName.substr(dot);
    const auto mark = lastMark(stem);
    if (!mark) return std::nullopt;
    DiskSetName name;
    name.key = platform::asciiLowered(stem.substr(0, mark->begin));
    // The control character holds the place of the mark, so that text before it cannot run into
    // text after it. The kind behind it keeps "Disk 1" and "Disk A" in different sets.
    name.key += '\x01';
    name.key += mark->kind;
    name.key += platform::asciiLowered(stem.substr(mark->end));
    name.key += platform::asciiLowered(extension);
    name.number = mark->number;
    return name;
}

bool naturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Leading zeros are skipped, so "007" and "7" count as equal here.
            std::size_t i0 = i, j0 = j;
            while (i0 < a.size() && a[i0] == '0') ++i0;
            while (j0 < b.size() && b[j0] == '0') ++j0;
            std::size_t ie = i0, je = j0;
            while (ie < a.size() && isDigit(a[ie])) ++ie;
            while (je < b.size() && isDigit(b[je])) ++je;
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit as text. No conversion takes place, so a run of any length is
            // fine: 2 against 10 is decided by length 1 against 2.
            if (ie - i0 != je - j0) return ie - i0 < je - j0;
            const int order = a.substr(i0, ie - i0).compare(b.substr(j0, je - j0));
            if (order != 0) return order < 0;
            i = ie;
            j = je;
            continue;
        }
        const char x = platform::asciiLowered(a[i]), y = platform::asciiLowered(b[j]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    // Names that differ only in leading zeros get here too: "Disk 01" comes before "Disk 1".
    return a < b; // names that differ only in letter case: a fixed order all the same
}

std::vector<std::string> diskSetOf(std::string_view fileName, const std::vector<std::string>& names) {
    const auto own = diskSetName(fileName);
    if (!own) return {std::string(fileName)};
    std::vector<std::pair<unsigned, std::string>> members;
    bool self = false;
    for (const std::string& name : names) {
        const auto set = diskSetName(name);
        if (!set || set->key != own->key) continue;
        self = self || name == fileName;
        members.emplace_back(set->number, name);
    }
    // The result holds `fileName` even when the list lacks this exact spelling, so it is never
    // empty.
    if (!self) members.emplace_back(own->number, std::string(fileName));
    // Two files can carry the same number, such as "Disk 1.st" and "Disk 01.st"; the natural order
    // of their names then decides.
    std::stable_sort(members.begin(), members.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : naturalLess(x.second, y.second);
    });
    std::vector<std::string> out;
    out.reserve(members.size());
    for (auto& member : members)
        out.push_back(std::move(member.second));
    return out;
}

std::optional<std::string> nextDisk(std::string_view fileName, const std::vector<std::string>& names) {
    const auto own = diskSetName(fileName);
    if (!own) return std::nullopt;
    const std::vector<std::string> set = diskSetOf(fileName, names);
    for (const std::string& name : set)
        if (diskSetName(name)->number > own->number) return name;
    return std::nullopt;
}

std::vector<std::string> orderDisks(std::vector<std::string> names) {
    std::optional<std::string> key;
    // An empty list must not count as one set, since front() is called on it below.
    bool oneSet = !names.empty();
    for (const std::string& name : names) {
        const auto set = diskSetName(name);
        if (!set || (key && *key != set->key)) {
            oneSet = false;
            break;
        }
        key = set->key;
    }
    // All keys are equal at this point, so diskSetOf drops no name and adds none.
    if (oneSet) return diskSetOf(names.front(), names);
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    return names;
}

} // namespace fw::media
