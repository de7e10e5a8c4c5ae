#pragma once

#include "library/LibraryRow.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw::library {

// A text made comparable for search: UTF-8 decoded, letter case and accents
// taken away ("É" becomes "e", "ß" "ss", "Æ" "ae"), for the Latin letters
// (Latin-1 Supplement, Latin Extended-A and -B, and combining accents of a
// decomposed text) and Greek and Cyrillic letter case. Bytes that are not
// UTF-8 stay as they are.
std::string foldForSearch(std::string_view utf8);

// What the search looks in for a row: its name, its disk names and its
// folder (relative to the library folder it is in, that folder's own name
// included), folded and separated so that no word runs over from one to the
// next.
std::string searchTextOf(const LibraryRow& row);

// The words typed in the search box. A row matches when every word is in its
// search text, in any order; no words match every row.
class SearchQuery {
public:
    SearchQuery() = default;
    explicit SearchQuery(std::string_view typed);

    bool empty() const { return words_.empty(); }
    const std::vector<std::string>& words() const { return words_; }

    // `searchText` as searchTextOf() gives it.
    bool matches(std::string_view searchText) const;

private:
    std::vector<std::string> words_; // folded, longest first
};

} // namespace fw::library
