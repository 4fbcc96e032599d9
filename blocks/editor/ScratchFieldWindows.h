#pragma once
// The windows the block editor's picture, colour and drop-down fields open, built in code from
// the screen kit: each sits on a dimmed outside that closes it on a tap, near the field it edits,
// and takes the block's colour.
#include <functional>

#include "engine/scene/GameObject.h"

class ScratchPopdown;

namespace scratch {

// Sets the colour, picture and animation fields' openers to windows under `layer` (one window at
// a time) and returns the drop-down's opener, which does nothing for a drop-down with no entry to
// show.
std::function<void(ScratchPopdown&)> InstallFieldWindows(engine::GameObject* layer);

}  // namespace scratch
