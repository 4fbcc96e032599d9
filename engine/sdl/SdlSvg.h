#pragma once
// SdlSvg: SVG documents to pictures through SDL_image's vector loader; the rasterizer that
// SdlRender::Install gives to Textures.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class SdlSvg {
public:
  // `width` and `height` as for Textures::LoadSized; nothing (logged) for a broken document.
  static std::optional<Bitmap> Rasterize(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name);
};

}  // namespace engine
