#include "engine/sdl/SdlFontBackend.h"

#include "engine/sdl/SdlFonts.h"

namespace engine {

namespace {
constexpr std::size_t kMaxCachedWidths = 20000;

TTF_Font* FontOf(const FontStyle& style) { return SdlFonts::Get(style.font, style.bold, style.italic, style.size); }

std::string StyleKey(const FontStyle& style) {
  std::string key;
  key.reserve(style.font.size() + 40);
  key.append(style.font).append(1, '\0').append(std::to_string(style.size));
  key.append(1, static_cast<char>('0' + (style.bold ? 1 : 0) + (style.italic ? 2 : 0)));
  return key;
}
}  // namespace

float SdlFontBackend::MeasureWidth(const FontStyle& style, std::string_view utf8) const {
  if (utf8.empty() || style.size <= 0) return 0;
  // Looked up before the font is asked for: handing out a font at another size empties its
  // glyphs, and a screen fitting its texts measures the same ones at many sizes.
  std::string key = StyleKey(style);
  key.append(utf8);
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
  TTF_Font* font = FontOf(style);
  if (!font) return fallback_.MeasureWidth(style, utf8);
  // Each piece in the font that draws it (the fallback for glyphs the main font lacks).
  float width = 0;
  for (const auto& piece : SdlFonts::Pieces(font, style.size, utf8)) {
    int w = 0, h = 0;
    width += TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h) == 0 ? static_cast<float>(w) : fallback_.MeasureWidth(style, piece.text);
  }
  if (widths_.size() >= kMaxCachedWidths) widths_.clear();
  widths_.emplace(std::move(key), width);
  return width;
}

float SdlFontBackend::LineHeight(const FontStyle& style) const {
  if (style.size <= 0) return 0;
  std::string key = StyleKey(style);
  if (auto it = heights_.find(key); it != heights_.end()) return it->second;
  TTF_Font* font = FontOf(style);
  if (!font) return fallback_.LineHeight(style);
  const auto height = static_cast<float>(TTF_FontHeight(font));
  if (heights_.size() >= kMaxCachedWidths) heights_.clear();
  heights_.emplace(std::move(key), height);
  return height;
}

}  // namespace engine
