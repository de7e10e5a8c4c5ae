#pragma once

#include "platform/Outcome.h"

#include <string>
#include <vector>

namespace fw::library {

// The library's own folder for set-ups: $XDG_DATA_HOME/fenwarde/setups, or
// ~/.local/share/fenwarde/setups when XDG_DATA_HOME is not set (or not an
// absolute path). Empty values are taken from the environment.
std::string ownSetUpFolder(const std::string& dataHome = {}, const std::string& home = {});

// The folders offered on the first start, when none has been chosen: the
// folder of the set-up last loaded or saved (when there is one), then the
// library's own folder. No folder twice.
std::vector<std::string> offeredFolders(const std::string& lastSetUp, const std::string& ownFolder);

// Makes the folder (and the folders on the way) when it is not there.
platform::Outcome ensureFolder(const std::string& folder);

// The folders as the library keeps them: absolute, without "." and ".." parts
// or a trailing separator, no folder twice (the first stays), empty ones left
// out. A relative folder is taken from `base` (the working directory when empty).
std::vector<std::string> normalizedFolders(const std::vector<std::string>& folders,
                                           const std::string& base = {});

} // namespace fw::library
