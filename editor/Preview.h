#pragma once
// The preview picture every editor saves beside its program: the screen drawn offscreen with the
// editor's chrome (bars, dock, bin, banners) hidden for the drawing, then the program's box cut
// out of it. Each editor frames its own program; the drawing and the cut are the same for all.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace editor {

// The screen over `clear`, with the shown objects of `hide` hidden for the drawing and shown
// again after; none (logged by the caller) when the screen cannot be drawn offscreen.
std::optional<engine::Bitmap> DrawScreenWithout(const std::vector<engine::GameObject*>& hide, engine::Color clear);
std::optional<engine::Bitmap> DrawScreenWithout(const std::vector<engine::Ref<engine::GameObject>>& hide, engine::Color clear);

// The box from (x0, y0) to (x1, y1) in screen pixels (y up), clamped to the screen, as a picture
// the right way up; empty when none of it is on the screen.
engine::Bitmap CutScreen(const engine::Bitmap& screen, float x0, float y0, float x1, float y1);

}  // namespace editor
