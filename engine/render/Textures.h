#pragma once
// Textures: what a texture name in the draw list stands for.
//
// A name is, in this order: a picture registered in memory (renders, previews read back from
// disk), an absolute file path, or a path relative to the shipped-files folder
// ("sprites/knob.png"). Renderers cache decoded textures by name and reload one whose
// revision changed. Main thread.
//
// Names ending in ".svg" are vector pictures: the platform layer installs a rasterizer
// (SdlRender::Install) and renderers ask for them at the pixel size they are drawn at, in steps of
// kRasterStep so that each picture is rasterized once per size. Without a rasterizer they give
// nothing (logged) and draw white.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/SoftRaster.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Textures {
public:
  // Registers (or replaces) a picture under `name`; its revision goes up.
  static void Register(const std::string& name, Bitmap bitmap);
  static void Unregister(const std::string& name);
  static bool IsRegistered(const std::string& name);
  // The file a name reads from when it is not registered.
  static std::string PathOf(const std::string& name);
  // The picture for a name: registered, else decoded from its file (not cached here); null when
  // missing or broken (logged).
  static std::shared_ptr<const Bitmap> Load(const std::string& name);
  // The picture at `width` × `height` pixels: vector pictures are rasterized at that size (0 for
  // one side keeps the aspect; 0 for both is the picture's own size); other pictures ignore the size.
  static std::shared_ptr<const Bitmap> LoadSized(const std::string& name, int width, int height);
  // A picture's own size (what LoadSized gives for 0 × 0), read without drawing a vector picture
  // when its document states it (VectorSizer); nothing when missing or broken (logged).
  static std::optional<std::pair<int, int>> OwnSize(const std::string& name);
  static bool IsVector(std::string_view name);

  // Turns an SVG document into a picture of the given size (0 as for LoadSized); nothing when the
  // document is broken. `name` only goes into the log line.
  using Rasterizer = std::function<std::optional<Bitmap>(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name)>;
  // The same drawn straight into the premultiplied picture drawing uses (no bitmap to convert).
  using TextureRasterizer =
      std::function<std::optional<SoftTexture>(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name)>;
  static void SetRasterizer(Rasterizer rasterizer, TextureRasterizer texture = {});
  // A vector picture at width × height drawn straight into drawing's picture; false when there is
  // no such rasterizer or the name is registered or no vector picture (LoadSized then). True and
  // nothing in `out` when it cannot be drawn (logged).
  static bool LoadSizedTexture(const std::string& name, int width, int height, std::optional<SoftTexture>& out);
  // Reads a vector picture's own size without drawing it (nothing: draw it to learn the size), so
  // a sprite is made without rasterizing the picture at a size it may never be drawn at.
  using VectorSizer = std::function<std::optional<std::pair<int, int>>(const std::vector<std::uint8_t>& svg)>;
  static void SetVectorSizer(VectorSizer sizer);
  static bool HasRasterizer();
  // Raster scales go up in these steps (a quarter of the picture's own size).
  static constexpr float kRasterStep = 0.25f;
  static constexpr float kMaxRasterScale = 16;
  // The raster scale for a picture drawn at `drawnScale` times its own size: rounded up to a step,
  // kRasterStep at least, kMaxRasterScale at most; 1 for a scale that is not a finite positive number.
  static float RasterScale(float drawnScale);

  // Changes whenever `name` is registered or unregistered; 0 for names never registered.
  static std::uint64_t Revision(const std::string& name);
  // The newest revision of any name: changes whenever any picture is registered or unregistered.
  static std::uint64_t LatestRevision();

  // A sprite over the whole picture, with nine-slice borders in pixels (left, bottom, right, top).
  // Null when the picture cannot be read (logged).
  static SpritePtr LoadSprite(const std::string& name, Vector4 border = {}, float pixelsPerUnit = 100);

  // Forgets every registered picture (tests).
  static void Reset();
};

}  // namespace engine
