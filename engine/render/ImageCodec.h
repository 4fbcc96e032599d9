#pragma once
// ImageCodec: PNG and JPEG pictures to and from bitmaps (stb_image, stb_image_write).
//
// Decoding accepts what stb_image reads (PNG, JPEG, and a few more); failures are logged with the
// picture's name and give nothing. Encoders return the file bytes; SaveImage picks the format by
// the file's extension (".png", ".jpg", ".jpeg") and replaces the file atomically.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class ImageCodec {
public:
  // `name` only goes into the log line.
  static std::optional<Bitmap> Decode(const std::vector<std::uint8_t>& bytes, std::string_view name);
  static std::optional<Bitmap> Load(const std::string& path);
  // Width and height from the file's header, without decoding the pixels.
  static std::optional<std::pair<int, int>> Size(const std::vector<std::uint8_t>& bytes);

  static std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
  // quality 1..100; alpha is dropped (JPEG has none).
  static std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality = 90);
  static bool SaveImage(const std::string& path, const Bitmap& bitmap);
};

}  // namespace engine
