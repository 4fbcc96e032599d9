/*
 * Turns draw lists into bitmaps through a renderer factory that must be set first. The canvas and
 * screen paths first settle layout and placements, then collect draw items into a local list; both
 * end in Render, which makes a surface for that one picture, draws and reads back. A refused
 * surface comes out as an empty optional.
 */
#include "engine/render/Offscreen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

Offscreen::Factory& TheFactory() {
  // Built on first call, so it can be set during static initialisation; empty until then.
  static Offscreen::Factory factory;
  return factory;
}

// Layout and canvas placement as the frame's drawing step would find them.
void BringUpToDate() {
  // Called from inside a rebuild, this starts no nested pass and draws the layout as it stands.
  if (!LayoutRebuilder::IsRebuilding()) LayoutRebuilder::RunPendingPass();
  Canvas::UpdateAllPlacements();
}

}  // namespace

void Offscreen::SetFactory(Factory factory) { TheFactory() = std::move(factory); }
bool Offscreen::available() { return static_cast<bool>(TheFactory()); }

std::unique_ptr<FrameRenderer> Offscreen::Create(int width, int height) {
  if (!TheFactory()) {
    Log::Warning("Offscreen drawing is not available: no renderer installed");
    return nullptr;
  }
  // Both limits are inclusive: 8192 x 1 passes, 8193 x 1 and 0 x 600 do not.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    Log::Warning("Offscreen picture size refused: " + std::to_string(width) + " x " + std::to_string(height));
    return nullptr;
  }
  return TheFactory()(width, height);
}

std::optional<Bitmap> Offscreen::Render(const DrawList& list, int width, int height, Color clear) {
  auto surface = Create(width, height);
  if (!surface) return std::nullopt;
  surface->Draw(list, clear);
  return surface->ReadPixels();
}

std::optional<Bitmap> Offscreen::RenderCanvas(Canvas& canvas, Color clear) {
  BringUpToDate();
  Canvas* root = canvas.rootCanvas();
  CanvasCamera* camera = root ? root->eventCamera() : nullptr;
  Vector2 size = camera ? camera->ViewportSize() : ScreenInfo::size();
  DrawList list;
  for (Canvas* unit : SortedCanvasUnits()) {
    // Nested canvases share the root, so they stay, in sorted order.
    if (unit->rootCanvas() != root) continue;
    WalkCanvasUnit(*unit, [&list](Graphic& g, const DrawContext& ctx) { g.AppendDrawItems(list, ctx); });
  }
  // A viewport side under half a pixel rounds to 0, which Create refuses.
  return Render(list, RoundToInt<int>(size.x), RoundToInt<int>(size.y), clear);
}

std::optional<Bitmap> Offscreen::RenderScreen(Color clear) {
  BringUpToDate();
  DrawList list;
  UiSystem::BuildDrawList(list);
  return Render(list, ScreenInfo::Current().width, ScreenInfo::Current().height, clear);
}

}  // namespace engine
