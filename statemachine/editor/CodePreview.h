#pragma once
// CodePreview: the picture of a program beside its file: the screen drawn offscreen with the
// controls hidden, cut to a square around every state (a margin of 30 units on each side).
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"

class CodeSession;

namespace CodePreview {

// PNG bytes, or empty (logged) when the screen cannot be drawn offscreen. The start markers come
// from `session` (the screen's); without one the square holds the states alone.
std::vector<std::uint8_t> Render(const CodeSession* session, const std::vector<engine::GameObject*>& hide);

}  // namespace CodePreview
