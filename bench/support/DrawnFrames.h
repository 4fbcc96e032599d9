#pragma once
// The drawn variant of a frame benchmark: the app's renderer and a tablet-sized offscreen surface
// (1920 x 1200) for the length of one run, handed to `run`.
#include "engine/render/FrameRenderer.h"
#include "engine/render/Offscreen.h"
#include "engine/sdl/SdlRender.h"

namespace benchsupport {

template <class Run>
void OnTabletSurface(Run&& run) {
  engine::SdlRender::Install();
  auto surface = engine::Offscreen::Create(1920, 1200);
  run(surface.get());
  surface.reset();
  engine::SdlRender::Shutdown();
}

}  // namespace benchsupport
