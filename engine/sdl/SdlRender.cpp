#include "engine/sdl/SdlRender.h"

#include "engine/render/Offscreen.h"
#include "engine/render/Textures.h"
#include "engine/sdl/SdlFontBackend.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/sdl/SdlSvg.h"

namespace engine {

void SdlRender::Install() {
  FontBackend::Install(std::make_unique<SdlFontBackend>());
  Textures::SetRasterizer(&SdlSvg::Rasterize);
  Offscreen::SetFactory([](int w, int h) -> std::unique_ptr<FrameRenderer> { return SdlOffscreen::Create(w, h); });
}

void SdlRender::Shutdown() {
  Offscreen::SetFactory(nullptr);
  Textures::SetRasterizer(nullptr);
  FontBackend::Install(nullptr);
  SdlFonts::Shutdown();
}

}  // namespace engine
