/*
 * Turns PNG and JPEG bytes into RGBA bitmaps and back, with stb doing the coding. Load reads a
 * file and hands it to Decode, which tests the length, the file's structure and the header's size
 * against the limits, in that order, before stb allocates any pixels. SaveImage goes the other
 * way: the extension picks an encoder, the encoder gathers stb's output through Append, and
 * storage writes the result in one call. Load and Decode log why they fail, while Size gives
 * nothing without a log line.
 */
#include "engine/render/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {

namespace {

// stb takes int lengths; a file past that is no picture we ship or make.
bool FitsInt(std::size_t n) { return n > 0 && n <= static_cast<std::size_t>(INT_MAX); }

// stb's write callback: it can run several times for one picture, so the bytes go on the end of
// the vector passed as `context`.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  // The bytes are widened before shifting: a plain byte becomes a signed int, and shifting it by
  // 24 could reach the sign bit.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The app writes and ships PNG and JPEG only; the decoder is given nothing else. A PNG's chunks are
// walked up to IEND first: the decoder grows its buffer by a chunk's declared length before reading
// it, so a short file that claims a 2 GB chunk would allocate 2 GB.
std::optional<std::string> StructureFault(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  if (jpeg) return std::nullopt;
  if (bytes.size() < sizeof kPng || std::memcmp(bytes.data(), kPng, sizeof kPng) != 0) return "neither PNG nor JPEG";
  std::size_t at = sizeof kPng;
  while (at + 8 <= bytes.size()) {
    const std::size_t length = BigEndian32(&bytes[at]);
    // Neither subtraction can wrap: the loop leaves at least 8 bytes after `at`, and the first
    // test shows `length` fits before the second takes it off. The 4 bytes are the chunk's
    // checksum, which must be present but is not compared.
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
      return "a chunk runs past the end of the file";
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return std::nullopt;
    // Length, type and checksum take 4 bytes each: a first chunk at 8 holding 13 bytes puts the
    // next one at 33.
    at += 12 + length;
  }
  return "the file ends before its last chunk";
}

std::string LowerExtension(const std::string& path) {
  auto dot = path.find_last_of('.');
  auto slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder, so "shots.v2/cover" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  // tolower takes an int and is undefined for negative ones other than EOF, hence the unsigned
  // char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

std::optional<Bitmap> ImageCodec::Decode(const std::vector<std::uint8_t>& bytes, std::string_view name, ImageLimits limits) {
  if (!FitsInt(bytes.size())) {
    Log::Warning("Cannot decode image " + std::string(name) + ": empty or too large");
    return std::nullopt;
  }
  if (auto fault = StructureFault(bytes)) {
    Log::Warning("Cannot decode image " + std::string(name) + ": " + *fault);
    return std::nullopt;
  }
  // The header first: a picture past the limits is refused before its pixels are allocated.
  if (auto size = Size(bytes)) {
    const auto [width, height] = *size;
    // Both limits count: 8192 x 8192 passes the default side limit but not the default pixel
    // budget. The product is taken in 64 bits so that it cannot overflow an int.
    if (width > limits.maxSide || height > limits.maxSide ||
        static_cast<std::int64_t>(width) * height > limits.maxPixels) {
      Log::Warning("Cannot decode image " + std::string(name) + ": " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels is larger than a picture the app takes");
      return std::nullopt;
    }
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; the copy of w * h * 4 bytes below relies on
  // it.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("Cannot decode image " + std::string(name) + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  Bitmap b;
  b.width = w;
  b.height = h;
  // The bitmap takes its own copy, as stb's buffer has to go back through stbi_image_free.
  b.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return b;
}

std::optional<Bitmap> ImageCodec::Load(const std::string& path, ImageLimits limits) {
  auto bytes = Storage::ReadBytes(path);
  if (!bytes) {
    Log::Warning("Cannot load image " + path + ": missing or unreadable");
    return std::nullopt;
  }
  return Decode(*bytes, path, limits);
}

std::optional<std::pair<int, int>> ImageCodec::Size(const std::vector<std::uint8_t>& bytes) {
  if (!FitsInt(bytes.size())) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) return std::nullopt;
  return std::make_pair(w, h);
}

Bitmap ImageCodec::ScaledToFit(Bitmap picture, int maxSide) {
  const int longer = std::max(picture.width, picture.height);
  if (picture.empty() || maxSide <= 0 || longer <= maxSide) return picture;
  // The longer side becomes exactly `maxSide` and the other is rounded down, but not below 1: 1000
  // x 3 fitted to 100 gives 100 x 1.
  const int w = std::max(1, static_cast<int>(static_cast<std::int64_t>(picture.width) * maxSide / longer));
  const int h = std::max(1, static_cast<int>(static_cast<std::int64_t>(picture.height) * maxSide / longer));
  Bitmap out;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    // Target row y averages source rows [y0, y1). One row's end is the next row's start, so no
    // source row is skipped or counted twice: 5 rows into 2 gives [0, 2) and [2, 5). Columns work
    // the same way.
    const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * picture.height / h);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * picture.height / h));
    for (int x = 0; x < w; ++x) {
      const int x0 = static_cast<int>(static_cast<std::int64_t>(x) * picture.width / w);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(x + 1) * picture.width / w));
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(sy) * picture.width + sx) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      const auto n = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
      std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      // Adding half of n rounds to the nearest value: a sum of 7 over 4 pixels gives 2 instead of
      // 1.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const Bitmap& b) {
  std::vector<std::uint8_t> out;
  if (b.empty()) return out;
  // The last argument is the distance in bytes between row starts; rows are packed with no gap.
  stbi_write_png_to_func(Append, &out, b.width, b.height, 4, b.rgba.data(), b.width * 4);
  return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(const Bitmap& b, int quality) {
  std::vector<std::uint8_t> out;
  if (b.empty()) return out;
  stbi_write_jpg_to_func(Append, &out, b.width, b.height, 4, b.rgba.data(), std::clamp(quality, 1, 100));
  return out;
}

bool ImageCodec::SaveImage(const std::string& path, const Bitmap& b) {
  std::string ext = LowerExtension(path);
  std::vector<std::uint8_t> bytes;
  if (ext == ".png") bytes = EncodePng(b);
  else if (ext == ".jpg" || ext == ".jpeg") bytes = EncodeJpeg(b);
  else {
    Log::Warning("Cannot save image " + path + ": use a .png, .jpg or .jpeg name");
    return false;
  }
  // The encoders give no bytes for an empty picture; stopping here leaves a file already at `path`
  // as it was.
  if (bytes.empty()) {
    Log::Warning("Cannot save image " + path + ": the picture is empty");
    return false;
  }
  return Storage::WriteFileAtomic(path, bytes);
}

}  // namespace engine
