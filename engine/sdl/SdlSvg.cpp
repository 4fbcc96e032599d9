#include "engine/sdl/SdlSvg.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/sdl/SdlBitmap.h"

namespace engine {

namespace {

// Larger requests are refused rather than allocated (a scale gone wild, a huge document).
constexpr int kMaxSide = 8192;

void Fail(std::string_view name, const std::string& why) {
  Log::Warning("Cannot draw vector picture " + std::string(name) + ": " + why);
}

// The value of attribute `key` inside `tag`, empty when absent.
std::string_view Attribute(std::string_view tag, std::string_view key) {
  for (std::size_t at = tag.find(key); at != std::string_view::npos; at = tag.find(key, at + 1)) {
    bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    std::size_t eq = tag.find_first_not_of(" \t\r\n", at + key.size());
    if (!startsWord || eq == std::string_view::npos || tag[eq] != '=') continue;
    std::size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (open == std::string_view::npos || (tag[open] != '"' && tag[open] != '\'')) return {};
    std::size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos) return {};
    return tag.substr(open + 1, close - open - 1);
  }
  return {};
}

// The root element's opening tag, empty when there is none.
std::string_view RootTag(std::string_view doc) {
  std::size_t open = doc.find("<svg");
  if (open == std::string_view::npos) return {};
  std::size_t close = doc.find('>', open);
  if (close == std::string_view::npos) return {};
  return doc.substr(open, close - open);
}

// A length in pixels as the loader reads it (96 dots per inch); nothing for units that depend on
// the document (%, em, ex) or for no number at all.
std::optional<float> Pixels(std::string_view value) {
  // The loader reads spaced values its own way: those are left to it.
  if (value.empty() || std::any_of(value.begin(), value.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }))
    return std::nullopt;
  std::string text(value);
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(v)) return std::nullopt;
  std::string_view unit(end);
  constexpr float kDpi = 96;
  if (unit.empty() || unit == "px") return v;
  if (unit == "pt") return v / 72 * kDpi;
  if (unit == "pc") return v / 6 * kDpi;
  if (unit == "mm") return v / 25.4f * kDpi;
  if (unit == "cm") return v / 2.54f * kDpi;
  if (unit == "in") return v * kDpi;
  return std::nullopt;
}

bool Positive(std::string_view number) {
  std::string text(number);
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end != '%' && v > 0 && std::isfinite(v);
}

// Whether the root element gives the picture a size: width and height, or a view box. The loader
// keeps (leaks) the parsed document when the size comes out as zero, and a picture without a size
// cannot be drawn at a scale anyway.
bool HasSize(std::string_view doc) {
  std::string_view tag = RootTag(doc);
  if (tag.empty()) return false;
  if (Positive(Attribute(tag, "width")) && Positive(Attribute(tag, "height"))) return true;
  std::string box(Attribute(tag, "viewBox"));
  for (char& c : box)
    if (c == ',') c = ' ';
  double x = 0, y = 0, w = 0, h = 0;
  return std::sscanf(box.c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h) == 4 && w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
}

}  // namespace

std::optional<std::pair<int, int>> SdlSvg::Size(const std::vector<std::uint8_t>& svg) {
  std::string_view doc(reinterpret_cast<const char*>(svg.data()), svg.size());
  if (!HasSize(doc)) return std::nullopt;
  std::string_view tag = RootTag(doc);
  std::string_view width = Attribute(tag, "width"), height = Attribute(tag, "height");
  std::optional<float> w, h;
  if (!width.empty() && !height.empty()) {
    w = Pixels(width);
    h = Pixels(height);
  } else if (width.empty() && height.empty()) {
    std::string box(Attribute(tag, "viewBox"));
    for (char& c : box)
      if (c == ',') c = ' ';
    float x = 0, y = 0, bw = 0, bh = 0;
    if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &bw, &bh) == 4) w = bw, h = bh;
  }
  // The loader makes its picture the size rounded up to whole pixels.
  if (!w || !h || !(*w > 0) || !(*h > 0) || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
  return std::make_pair(static_cast<int>(std::ceil(*w)), static_cast<int>(std::ceil(*h)));
}

std::optional<Bitmap> SdlSvg::Rasterize(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name) {
  if (width > kMaxSide || height > kMaxSide) {
    Fail(name, "size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
    return std::nullopt;
  }
  std::string_view doc(reinterpret_cast<const char*>(svg.data()), svg.size());
  if (!HasSize(doc)) {
    Fail(name, "not an SVG document with a size");
    return std::nullopt;
  }
  // The parser wants a terminated string; the loader reads the whole stream, so give it a copy with one.
  std::vector<std::uint8_t> text(svg);
  text.push_back(0);
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    Fail(name, "too large");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) {
    Fail(name, SDL_GetError());
    return std::nullopt;
  }
  SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!loaded || loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
    Fail(name, loaded ? "empty or oversized document" : "not an SVG document");
    if (loaded) SDL_FreeSurface(loaded);
    return std::nullopt;
  }
  std::optional<Bitmap> b = BitmapOf(loaded);
  SDL_FreeSurface(loaded);
  if (!b) Fail(name, SDL_GetError());
  return b;
}

}  // namespace engine
