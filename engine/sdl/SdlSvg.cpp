#include "engine/sdl/SdlSvg.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LibrarySymbol.h"
#include "engine/core/Log.h"
#include "engine/core/OpeningThread.h"
#include "engine/render/BandPool.h"
#include "engine/sdl/SdlBitmap.h"
#include "engine/sdl/VectorCache.h"

namespace engine {

namespace {

// Larger requests are refused rather than allocated (a scale gone wild, a huge document).
constexpr int kMaxSide = 8192;
// Pictures of BandPool::kBandedPixels or more are drawn in bands (at most kMaxBands, each at least
// kMinBandRows rows high).
constexpr int kMaxBands = 8;
constexpr int kMinBandRows = 32;

void Fail(std::string_view name, const std::string& why) {
  Log::Warning("Cannot draw vector picture " + std::string(name) + ": " + why);
}

// SDL_image's SVG loader, the one part of it used: the library (and the TIFF, WebP, JPEG, ...
// libraries it brings) is opened when the first vector picture is drawn, or ahead of it by
// SdlSvg::OpenLoaderSoon, not with the program.
struct SvgLoader {
  SDL_Surface* (*loadSized)(SDL_RWops* source, int width, int height) = nullptr;
  std::string missing;  // why there is none
  std::string file;     // the library's file, as it was opened
};
const SvgLoader& Loader() {
  static const SvgLoader loader = [] {
    SvgLoader l;
    constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);  // kept for the process
    if (!library) {
      const char* why = ::dlerror();
      l.missing = why ? why : std::string(kLibrary) + " not found";
    } else if (!BindSymbol(library, "IMG_LoadSizedSVG_RW", l.loadSized)) {
      l.missing = std::string(kLibrary) + " has no SVG loader";
    } else if (Dl_info info{}; ::dladdr(reinterpret_cast<void*>(l.loadSized), &info) != 0 && info.dli_fname) {
      l.file = info.dli_fname;
    }
    return l;
  }();
  return loader;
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

namespace {

// The document drawn at width × height as the loader draws it; null when it cannot be (logged
// unless `quiet`: a band that fails is drawn again with the whole picture).
SDL_Surface* DrawSurface(std::string_view svg, int width, int height, std::string_view name, bool quiet = false) {
  auto fail = [&](const std::string& why) {
    if (!quiet) Fail(name, why);
  };
  // The parser wants a terminated string; the loader reads the whole stream, so give it a copy with one.
  std::string text(svg);
  if (text.size() >= static_cast<std::size_t>(INT_MAX)) {
    fail("too large");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.c_str(), static_cast<int>(text.size() + 1));
  if (!rw) {
    fail(SDL_GetError());
    return nullptr;
  }
  const SvgLoader& loader = Loader();
  if (!loader.loadSized) {
    SDL_RWclose(rw);
    fail("no SVG loader (" + loader.missing + ")");
    return nullptr;
  }
  SDL_Surface* loaded = loader.loadSized(rw, width, height);
  SDL_RWclose(rw);
  if (!loaded || loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
    fail(loaded ? "empty or oversized document" : "not an SVG document");
    if (loaded) SDL_FreeSurface(loaded);
    return nullptr;
  }
  return loaded;
}

std::optional<Bitmap> DrawWhole(std::string_view svg, int width, int height, std::string_view name) {
  SDL_Surface* loaded = DrawSurface(svg, width, height, name);
  if (!loaded) return std::nullopt;
  std::optional<Bitmap> b = BitmapOf(loaded);
  SDL_FreeSurface(loaded);
  if (!b) Fail(name, SDL_GetError());
  return b;
}

// Where attribute `key` (name, '=', quoted value) lies inside `tag`, as Attribute finds it.
std::optional<std::pair<std::size_t, std::size_t>> AttributeSpan(std::string_view tag, std::string_view key) {
  for (std::size_t at = tag.find(key); at != std::string_view::npos; at = tag.find(key, at + 1)) {
    bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    std::size_t eq = tag.find_first_not_of(" \t\r\n", at + key.size());
    if (!startsWord || eq == std::string_view::npos || tag[eq] != '=') continue;
    std::size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (open == std::string_view::npos || (tag[open] != '"' && tag[open] != '\'')) return std::nullopt;
    std::size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::make_pair(at, close + 1);
  }
  return std::nullopt;
}

std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// The rows a band of a large picture is drawn in: the document with its root's size and view box
// narrowed to those rows, at the same scale. Nothing when the root's size cannot be narrowed so
// (no plain size, a view box of another shape, an aspect rule of its own): such documents are
// drawn whole.
struct BandPlan {
  std::string before, after;  // the document around the root's size attributes
  double docWidth = 0, docHeight = 0, scale = 0;
  double boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
};
std::optional<BandPlan> PlanBands(std::string_view doc, int width, int height) {
  std::size_t open = doc.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  std::size_t close = doc.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = doc.substr(open, close - open);
  if (!Attribute(tag, "preserveAspectRatio").empty()) return std::nullopt;
  const std::optional<float> w = Pixels(Attribute(tag, "width")), h = Pixels(Attribute(tag, "height"));
  if (!w || !h || !(*w > 0) || !(*h > 0)) return std::nullopt;
  BandPlan plan;
  plan.docWidth = *w;
  plan.docHeight = *h;
  plan.boxWidth = *w;
  plan.boxHeight = *h;
  if (std::string_view boxText = Attribute(tag, "viewBox"); !boxText.empty()) {
    std::string box(boxText);
    for (char& c : box)
      if (c == ',') c = ' ';
    if (std::sscanf(box.c_str(), "%lf %lf %lf %lf", &plan.boxX, &plan.boxY, &plan.boxWidth, &plan.boxHeight) != 4) return std::nullopt;
    if (!(plan.boxWidth > 0) || !(plan.boxHeight > 0) || !std::isfinite(plan.boxX) || !std::isfinite(plan.boxY)) return std::nullopt;
    // A box of another shape than the size is centred in it: narrowing it would move the picture.
    if (std::abs(plan.boxWidth / plan.boxHeight - plan.docWidth / plan.docHeight) > 1e-6 * (plan.docWidth / plan.docHeight)) return std::nullopt;
  }
  // Only a picture the loader makes at the size asked for is cut: its size is the document's at
  // the smaller of the two scales, rounded up.
  const float scale = std::min(static_cast<float>(width) / *w, static_cast<float>(height) / *h);
  if (static_cast<int>(std::ceil(*w * scale)) != width || static_cast<int>(std::ceil(*h * scale)) != height) return std::nullopt;
  plan.scale = scale;
  // The root tag without its size and box; a band's own go at its end.
  std::string root(tag);
  for (std::string_view key : {"width", "height", "viewBox"})
    if (auto span = AttributeSpan(root, key)) root.erase(span->first, span->second - span->first);
    else if (key != "viewBox") return std::nullopt;
  plan.before = std::string(doc.substr(0, open)) + root;
  plan.after = std::string(doc.substr(close));
  return plan;
}

// Rows row0 .. row1 of the picture drawn at the plan's scale, each handed to `put` (its row number
// and its `width` R, G, B, A pixels); false when they could not be.
template <class Put>
bool DrawRows(const BandPlan& plan, int row0, int row1, int width, std::string_view name, Put put) {
  const double top = row0 / plan.scale, rows = (row1 - row0) / plan.scale;  // in the document's pixels
  const double toBox = plan.boxHeight / plan.docHeight;
  std::string text = plan.before;
  text.append(" width=\"").append(Number(plan.docWidth)).append("\" height=\"").append(Number(rows)).append("\" viewBox=\"");
  text.append(Number(plan.boxX)).append(" ").append(Number(plan.boxY + top * toBox)).append(" ").append(Number(plan.boxWidth));
  text.append(" ").append(Number(rows * toBox)).append("\"").append(plan.after);
  SDL_Surface* drawn = DrawSurface(text, width, row1 - row0, name, true);
  if (!drawn) return false;
  bool ok = drawn->w == width && drawn->h == row1 - row0;
  if (ok && drawn->format->format != SDL_PIXELFORMAT_ABGR8888) {
    // The loader's pixels in another byte order: converted as any surface is.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    drawn = rgba;
    ok = drawn != nullptr;
  }
  if (ok) {
    SDL_LockSurface(drawn);
    const auto* src = static_cast<const std::uint8_t*>(drawn->pixels);
    for (int y = 0; y < drawn->h; ++y) put(row0 + y, src + static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn->pitch));
    SDL_UnlockSurface(drawn);
  }
  if (drawn) SDL_FreeSurface(drawn);
  return ok;
}

}  // namespace

std::optional<Bitmap> SdlSvg::Rasterize(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name) {
  return RasterizeInBands(svg, width, height, name, 0);
}

void SdlSvg::OpenLoaderSoon(std::shared_future<void> after) {
  // Waited for at exit, if it is still opening then.
  static std::future<void> opening = OpeningThread::Post([after = std::move(after)] {
    if (after.valid()) after.wait();
    Loader();
  });
}

namespace {
// What every drawing starts with: the document checked (nothing, logged, for one refused) and the
// number of bands to draw it in.
std::optional<std::string_view> Begin(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name, int& bands) {
  if (width > kMaxSide || height > kMaxSide) {
    Fail(name, "size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
    return std::nullopt;
  }
  std::string_view doc(reinterpret_cast<const char*>(svg.data()), svg.size());
  if (!HasSize(doc)) {
    Fail(name, "not an SVG document with a size");
    return std::nullopt;
  }
  // A large picture is drawn in bands of rows on the drawing threads: drawing is the dear part,
  // it costs by the rows drawn, and a new screen waits for its pictures.
  if (bands <= 0)
    bands = static_cast<long long>(width) * height >= BandPool::kBandedPixels ? std::min(BandPool::Shared().threads() + 1, kMaxBands) : 1;
  bands = std::min(bands, height / kMinBandRows);
  if (width <= 0 || height <= 0) bands = 1;
  return doc;
}

// Draws the bands (each row handed to `put`, each band's rows to `done`); false when one failed.
template <class Put, class Done>
bool DrawBands(const BandPlan& plan, int width, int height, int bands, std::string_view name, Put put, Done done) {
  std::vector<char> drawn(static_cast<std::size_t>(bands), 0);
  BandPool::Shared().Run(bands, [&](int band) {
    const int r0 = height * band / bands, r1 = height * (band + 1) / bands;
    drawn[static_cast<std::size_t>(band)] = DrawRows(plan, r0, r1, width, name, put);
    if (drawn[static_cast<std::size_t>(band)]) done(r0, r1);
  });
  return std::all_of(drawn.begin(), drawn.end(), [](char d) { return d != 0; });
}
}  // namespace

std::optional<Bitmap> SdlSvg::RasterizeInBands(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name, int bands) {
  const std::optional<std::string_view> doc = Begin(svg, width, height, name, bands);
  if (!doc) return std::nullopt;
  if (bands > 1)
    if (auto plan = PlanBands(*doc, width, height)) {
      Bitmap whole(width, height);
      const std::size_t row = static_cast<std::size_t>(width) * 4;
      auto put = [&](int y, const std::uint8_t* rgba) { std::memcpy(whole.rgba.data() + static_cast<std::size_t>(y) * row, rgba, row); };
      if (DrawBands(*plan, width, height, bands, name, put, [](int, int) {})) return whole;
    }
  return DrawWhole(*doc, width, height, name);
}

std::optional<SoftTexture> SdlSvg::RasterizeTexture(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name) {
  if (std::optional<SoftTexture> kept = VectorCache::Find(svg, width, height)) return kept;
  std::optional<SoftTexture> drawn = DrawTexture(svg, width, height, name);
  if (drawn) VectorCache::Keep(svg, *drawn, Loader().file);
  return drawn;
}

std::optional<SoftTexture> SdlSvg::DrawTexture(const std::vector<std::uint8_t>& svg, int width, int height, std::string_view name) {
  int bands = 0;
  const std::optional<std::string_view> doc = Begin(svg, width, height, name, bands);
  if (!doc) return std::nullopt;
  if (bands > 1)
    if (auto plan = PlanBands(*doc, width, height)) {
      // Each band's rows go straight into the picture, premultiplied, and their spans are found there.
      SoftTexture t;
      t.width = width;
      t.height = height;
      t.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      t.rows.assign(static_cast<std::size_t>(height), {});
      auto put = [&](int y, const std::uint8_t* rgba) {
        SoftTexture::PremultiplyRow(rgba, t.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width, false);
      };
      if (DrawBands(*plan, width, height, bands, name, put, [&t](int r0, int r1) { t.FindRows(r0, r1); })) return t;
    }
  std::optional<Bitmap> whole = DrawWhole(*doc, width, height, name);
  if (!whole) return std::nullopt;
  return SoftTexture::FromBitmap(*whole);
}

}  // namespace engine
