#pragma once
// ImageCodec: PNG and JPEG pictures to and from bitmaps (stb_image, stb_image_write).
//
// Decoding accepts what stb_image reads (PNG, JPEG, and a few more); failures are logged with the
// picture's name and give nothing. The size in the file's header is checked against ImageLimits
// before any pixel is decoded, so a small file that claims a huge picture costs nothing. Encoders return the file bytes; SaveImage picks the format by
// the file's extension (".png", ".jpg", ".jpeg") and replaces the file atomically.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// The largest picture a decoder accepts. The app's own pictures are cut from the screen (previews,
// screenshots), so nothing it writes is wider or taller than a screen; the pixel budget (64 MB of
// RGBA) bounds what one decode may allocate.
struct ImageLimits {
  int maxSide = 8192;                  // pixels, width and height each
  std::int64_t maxPixels = 4096 * 4096;  // width × height
};

class ImageCodec {
public:
  // `name` only goes into the log line.
  static std::optional<Bitmap> Decode(const std::vector<std::uint8_t>& bytes, std::string_view name, ImageLimits limits = {});
  static std::optional<Bitmap> Load(const std::string& path, ImageLimits limits = {});
  // Width and height from the file's header, without decoding the pixels.
  static std::optional<std::pair<int, int>> Size(const std::vector<std::uint8_t>& bytes);
  // A smaller copy whose longer side is at most `maxSide` pixels (box filter); the picture itself
  // when it is small enough.
  static Bitmap ScaledToFit(Bitmap picture, int maxSide);

  static std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
  // quality 1..100; alpha is dropped (JPEG has none).
  static std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality = 90);
  static bool SaveImage(const std::string& path, const Bitmap& bitmap);
};

}  // namespace engine
