/*
 * Plugs SDL-backed functions into the engine's font, texture, text and offscreen hooks, and
 * unplugs them in the reverse order before the fonts close.
 */
#include "engine/sdl/SdlRender.h"

#include "engine/render/Offscreen.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/Textures.h"
#include "engine/sdl/SdlFontBackend.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlSvg.h"
#include "engine/sdl/SdlText.h"

namespace engine {

void SdlRender::Install() {
  FontBackend::Install(std::make_unique<SdlFontBackend>());
  Textures::SetRasterizer(&SdlSvg::Rasterize, &SdlSvg::RasterizeTexture);
  Textures::SetVectorSizer(&SdlSvg::Size);
  RenderCache::SetTextRasterizer(&SdlText::Texture);
  Offscreen::SetFactory([](int w, int h) -> std::unique_ptr<FrameRenderer> { return std::make_unique<SoftRenderer>(w, h); });
}

void SdlRender::Shutdown() {
  Offscreen::SetFactory(nullptr);
  RenderCache::SetTextRasterizer(nullptr);
  RenderCache::Clear();
  Textures::SetVectorSizer(nullptr);
  Textures::SetRasterizer(nullptr);
  FontBackend::Install(nullptr);
  // Last, because SdlText::Texture gets its fonts from SdlFonts: the text hook must be gone and
  // the cache emptied before they close.
  SdlFonts::Shutdown();
}

}  // namespace engine
