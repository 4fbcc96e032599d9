#pragma once
// SdlSvg: SVG documents to pictures through SDL_image's vector loader; the rasterizer that
// SdlRender::Install gives to Textures. SDL_image is opened at the first picture (or ahead of it:
// OpenLoaderSoon), not when the program starts.
#include <cstdint>
#include <future>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/SoftRaster.h"

namespace engine {

class SdlSvg {
public:
  // `width` and `height` as for Textures::LoadSized; nothing (logged) for a broken document.
  static std::optional<Bitmap> Rasterize(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name);
  // The same drawn in `bands` bands of rows on the drawing threads (BandPool; 0: as many as suit
  // the picture's size and the threads, what Rasterize does; 1: whole). A document whose root cannot
  // be narrowed to a band is drawn whole. A band starts its edges afresh where the whole picture
  // carries them down from above: edges may come out a fraction of a pixel apart.
  static std::optional<Bitmap> RasterizeInBands(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name, int bands);
  // What Rasterize draws, straight into the premultiplied picture drawing uses (the rasterizer
  // SdlRender gives Textures for it): no bitmap to fill and convert.
  // The first screen's pictures come from the VectorCache when it has them.
  static std::optional<SoftTexture> RasterizeTexture(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name);
  // The picture's own size in pixels (what Rasterize gives for 0 × 0), read from the root
  // element's width and height (plain, px, pt, pc, mm, cm, in) or its view box alone; nothing when
  // only drawing the document could tell (other units, one side missing, no size at all).
  static std::optional<std::pair<int, int>> Size(const std::vector<std::uint8_t>& svg);
  // Opens SDL_image on the opening thread (OpeningThread), so that the first picture does not
  // wait for it; once `after` is ready, when it is given (a library opening meanwhile on another
  // thread would wait for it, and it for that one). Only the first call counts.
  static void OpenLoaderSoon(std::shared_future<void> after = {});

private:
  static std::optional<SoftTexture> DrawTexture(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name);
};

}  // namespace engine
