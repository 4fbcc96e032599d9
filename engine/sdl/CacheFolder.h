#pragma once
// CacheFolder: the app's folders for what a later start may reuse: $XDG_CACHE_HOME/robokit/NAME,
// or ~/.cache/robokit/NAME, the desktop's place for files that can be made again.
#include <string>
#include <string_view>

namespace engine {

// Makes the folder (owner only) and returns it; empty when there is none (no home, or it cannot
// be made: said once in the log).
std::string CacheFolder(std::string_view name);

}  // namespace engine
