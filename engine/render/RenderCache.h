#pragma once
// RenderCache: the pictures drawing needs, made once and shared by every surface (the window,
// previews and screenshots): textures by name (reloaded when their revision changes), vector
// pictures per raster size, and text runs rendered by the platform's font rasterizer.
//
// A missing or broken picture is logged once and drawn white, not retried until its name is
// registered again. Text runs and vector rasters not drawn for a while are dropped once the cache
// passes its soft limits, so a screen that shows new texts or sizes does not grow without end; past
// its budget every kind of picture goes, least recently drawn first, down to the budget (a
// picture the frame itself drew stays). Resampled copies of pictures idle for a while go too. When a screen closes, Release lets go of what the new
// screen does not draw.
// Main thread; returned pointers are valid until the next EndFrame, Clear or reload of that name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/VectorCircle.h"
#include "engine/ui/DrawList.h"

namespace engine {

class RenderCache {
public:
  // A text run as white glyphs with coverage in alpha, at a whole pixel size; nothing when it has
  // no visible pixels. The SDL layer installs it (SdlRender::Install).
  // A text run's picture, premultiplied as the cache keeps it (made straight from the font's
  // pixels: a screen's first frame makes a few dozen).
  using TextRasterizer = std::function<std::optional<SoftTexture>(const DrawTextRun& run, int pixelSize)>;
  static void SetTextRasterizer(TextRasterizer rasterizer);

  // The picture for a texture name; null when it cannot be had (drawn white).
  static const SoftTexture* Texture(const std::string& name);
  // A vector picture rasterized at the scale the geometry draws it at.
  static const SoftTexture* VectorTexture(const std::string& name, const std::vector<DrawVertex>& vertices,
                                          const std::vector<std::uint32_t>& indices);
  static const SoftTexture* Text(const DrawTextRun& run, int pixelSize);
  // The circle a vector picture is, when it is nothing but one (VectorCircle): drawn as a circle
  // where it lands. Null for any other picture, and while no rasterizer is installed (vector
  // pictures then draw white, circles too). Read once per name and revision.
  static const VectorCircle* Circle(const std::string& name);
  // Makes the vector pictures `list` draws that the cache lacks, several at once on the drawing
  // threads (BandPool): a screen's first picture needs a dozen, and one after another they hold
  // that picture up. Drawing the list then finds exactly the pictures it would have made. The
  // rasterizer must be safe to run on several threads at once (the SDL layer's is). The calling
  // thread does `meanwhile` first, while the pictures are being made.
  static void PrepareVectors(const DrawList& list, const std::function<void()>& meanwhile = {});

  // A picture (one this cache made) drawn scaled or tinted, as it lands at one place on the pixel
  // grid (softraster::Resample), so a redraw blends it pixel for pixel instead of sampling it
  // again. Kept from the second time the same landing is asked for, as long as the copies stay
  // within kResampledBytes; `make` then fills the picture the caller gets to fill (before this
  // frame's EndFrame; on any thread, one picture each).
  struct Resampled {
    const SoftTexture* ready = nullptr;  // drawn pixel for pixel at the landing's corner
    SoftTexture* make = nullptr;         // to fill with softraster::Resample, then drawn as `ready`
  };
  static Resampled Resample(const SoftTexture& source, const softraster::Landing& landing, float du, float dv, SoftTint tint);
  // The same for any drawing `key` describes whole (the caller's bytes, the source's serial among
  // them): a copy of `width` × `height` pixels, filled with whatever draws it; with `atOnce`, kept
  // from the first time (a drawing that costs more to make than to keep).
  static Resampled Copy(const std::string& key, int width, int height, bool atOnce = false);

  // After each drawn frame: ages entries and drops idle text runs and rasters above the soft
  // limits, then the least recently drawn pictures of any kind above the budget.
  static void EndFrame();
  // Lets go of every picture the last drawn frame did not draw (a screen closed and the next one
  // has been drawn once).
  static void Release();
  static void Clear();

  static std::size_t textureCount();
  static std::size_t textCount();
  static std::size_t bytes();

  // Text pictures and vector rasters idle for this many drawn frames may go once the cache is
  // above kSoftBytes or kSoftTexts.
  static constexpr std::uint64_t kIdleFrames = 120;
  static constexpr std::size_t kSoftTexts = 512;
  static constexpr std::size_t kSoftBytes = std::size_t{24} << 20;
  // Above the budget the cache evicts down to it even pictures drawn a moment ago; only what the
  // current frame drew may keep it above.
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t{96} << 20;
  static void SetBudget(std::size_t bytes);
  static std::size_t budget();
  static constexpr std::size_t kMaxTexts = 4096;
  // Resampled copies: at most this many bytes in all, none larger than kMaxResampledPixels, and
  // none smaller than kMinResampledPixels (sampling so few costs about what the look-up does).
  static constexpr std::size_t kResampledBytes = std::size_t{32} << 20;
  static constexpr int kMaxResampledPixels = 1 << 19;
  static constexpr int kMinResampledPixels = 256;
  static std::size_t resampledCount();
};

}  // namespace engine
