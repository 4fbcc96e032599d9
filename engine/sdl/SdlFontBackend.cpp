#include "engine/sdl/SdlFontBackend.h"

#include "engine/sdl/SdlFonts.h"

namespace engine {

namespace {
constexpr std::size_t kMaxCachedWidths = 20000;

TTF_Font* FontOf(const FontStyle& style) { return SdlFonts::Get(style.font, style.bold, style.italic, style.size); }
}  // namespace

float SdlFontBackend::MeasureWidth(const FontStyle& style, std::string_view utf8) const {
  if (utf8.empty() || style.size <= 0) return 0;
  TTF_Font* font = FontOf(style);
  if (!font) return fallback_.MeasureWidth(style, utf8);
  std::string key;
  key.reserve(style.font.size() + utf8.size() + 8);
  key.append(style.font).append(1, '\0').append(std::to_string(style.size));
  key.append(1, static_cast<char>('0' + (style.bold ? 1 : 0) + (style.italic ? 2 : 0))).append(utf8);
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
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
  TTF_Font* font = FontOf(style);
  return font ? static_cast<float>(TTF_FontHeight(font)) : fallback_.LineHeight(style);
}

}  // namespace engine
