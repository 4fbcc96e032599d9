#pragma once
// XComposeCache: a folder of the app's for Xlib's cache of the Compose table.
//
// An X11 window's input method reads the locale's whole Compose table as it opens (half a
// megabyte of text: the dead keys and composed letters German umlauts are typed with), and parses
// it again at every start unless it may keep what it parsed in a cache folder: the one
// $XCOMPOSECACHE names, else ~/.compose-cache, which it never makes itself. Xlib checks that a
// cached table is the user's own and that the Compose files did not change since, and keeps none
// for root.
#include <string>

namespace engine::XComposeCache {

// Unless $XCOMPOSECACHE is set or ~/.compose-cache exists, makes (owner only) and names for Xlib
// $XDG_CACHE_HOME/robokit/compose, or ~/.cache/robokit/compose. Before the window opens. Returns
// the folder Xlib will use, empty when it has none (no home, or the folder cannot be made).
std::string Use();

}  // namespace engine::XComposeCache
