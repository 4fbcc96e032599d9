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

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::string LowerExtension(const std::string& path) {
  auto dot = path.find_last_of('.');
  auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

std::optional<Bitmap> ImageCodec::Decode(const std::vector<std::uint8_t>& bytes, std::string_view name) {
  if (!FitsInt(bytes.size())) {
    Log::Warning("Cannot decode image " + std::string(name) + ": empty or too large");
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("Cannot decode image " + std::string(name) + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  Bitmap b;
  b.width = w;
  b.height = h;
  b.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return b;
}

std::optional<Bitmap> ImageCodec::Load(const std::string& path) {
  auto bytes = Storage::ReadBytes(path);
  if (!bytes) {
    Log::Warning("Cannot load image " + path + ": missing or unreadable");
    return std::nullopt;
  }
  return Decode(*bytes, path);
}

std::optional<std::pair<int, int>> ImageCodec::Size(const std::vector<std::uint8_t>& bytes) {
  if (!FitsInt(bytes.size())) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) return std::nullopt;
  return std::make_pair(w, h);
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const Bitmap& b) {
  std::vector<std::uint8_t> out;
  if (b.empty()) return out;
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
  if (bytes.empty()) {
    Log::Warning("Cannot save image " + path + ": the picture is empty");
    return false;
  }
  return Storage::WriteFileAtomic(path, bytes);
}

}  // namespace engine
