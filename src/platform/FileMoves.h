#pragma once

#include "platform/Outcome.h"

#include <string>

namespace fw::platform {

// Renames `from` to `to` in the same folder, never over a file that is there:
// fails with "exists" as the error when `to` is taken (also when it was taken
// a moment ago by another program).
Outcome renameWithoutReplacing(const std::string& from, const std::string& to);
inline constexpr const char* kNameTaken = "exists";

// Moves a file to the desktop's trash by the freedesktop.org trash
// rules, so a file manager can put it back: the trash in the
// user's data folder ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash) when
// the file is on the same file system, else the trash at the top of the
// file's own file system ($topdir/.Trash/$uid, else $topdir/.Trash-$uid).
// The file is moved (renamed), never copied and never erased; when no trash
// can take it, it stays where it is and the error says why. `trashedAs` is the
// file's path in the trash. `home` and `dataHome` are those of the user
// ($HOME, $XDG_DATA_HOME; empty: from the environment).
Outcome moveToTrash(const std::string& path, std::string* trashedAs = nullptr,
                    const std::string& dataHome = {}, const std::string& home = {});

} // namespace fw::platform
