#pragma once
// FontBackend: measures text for layout and drawing. The renderer installs one that shapes
// with the real font files; until then (and in tests) a fixed-metrics stand-in answers, so
// layout is deterministic without a window.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct FontStyle {
  std::string font;     // font name; empty = the default font
  int size = 14;        // canvas units at scale 1
  bool bold = false;
  bool italic = false;
};

class FontBackend {
public:
  virtual ~FontBackend() = default;
  // Advance width of a UTF-8 run without line breaks, in canvas units at scale 1.
  virtual float MeasureWidth(const FontStyle& style, std::string_view utf8) const = 0;
  // Height of one line box at line spacing 1, in canvas units.
  virtual float LineHeight(const FontStyle& style) const = 0;

  // The installed backend (never null; the fixed-metrics one by default).
  static const FontBackend& Current();
  // Installs a backend; null restores the fixed-metrics stand-in. Measurement caches are dropped.
  static void Install(std::unique_ptr<FontBackend> backend);
  // Bumped on every Install so cached measurements know they are stale.
  static unsigned Generation();
};

// Every code point advances `advance` × size (bold adds `boldExtra` × size); a line is
// `lineHeight` × size. With the defaults "Hello" at size 20 is 50 wide and 20 high.
class FixedFontBackend : public FontBackend {
public:
  explicit FixedFontBackend(float advance = 0.5f, float lineHeight = 1.0f, float boldExtra = 0.0f)
      : advance_(advance), lineHeight_(lineHeight), boldExtra_(boldExtra) {}
  float MeasureWidth(const FontStyle& style, std::string_view utf8) const override;
  float LineHeight(const FontStyle& style) const override;

private:
  float advance_, lineHeight_, boldExtra_;
};

}  // namespace engine
