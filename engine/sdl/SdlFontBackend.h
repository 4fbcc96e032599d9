#pragma once
// SdlFontBackend : FontBackend — measures with the same SDL_ttf fonts the renderer draws with.
// A font that cannot be opened measures with the fixed metrics, so layout still works.
#include <string>
#include <unordered_map>

#include "engine/ui/FontBackend.h"

namespace engine {

class SdlFontBackend : public FontBackend {
public:
  float MeasureWidth(const FontStyle& style, std::string_view utf8) const override;
  float LineHeight(const FontStyle& style) const override;

private:
  FixedFontBackend fallback_;
  // Widths by style and text; cleared when it grows past a bound (long lists of changing texts).
  mutable std::unordered_map<std::string, float> widths_;
  mutable std::unordered_map<std::string, float> heights_;  // line heights by style
};

}  // namespace engine
