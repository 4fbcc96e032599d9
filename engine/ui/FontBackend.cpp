/*
 * Holds the one process-wide text measurer, fixed-metrics until another is installed, and counts
 * installs so cached widths can be recognised as stale.
 */
#include "engine/ui/FontBackend.h"

#include "engine/core/Text.h"

namespace engine {

namespace {
std::unique_ptr<FontBackend>& Installed() {
  static std::unique_ptr<FontBackend> backend = std::make_unique<FixedFontBackend>();
  return backend;
}
unsigned generation = 1;
}  // namespace

const FontBackend& FontBackend::Current() { return *Installed(); }

void FontBackend::Install(std::unique_ptr<FontBackend> backend) {
  // Destroys the previous backend, so a reference obtained from Current must not be kept across
  // this call.
  Installed() = backend ? std::move(backend) : std::make_unique<FixedFontBackend>();
  ++generation;
}

unsigned FontBackend::Generation() { return generation; }

float FixedFontBackend::MeasureWidth(const FontStyle& style, std::string_view utf8) const {
  // With advance 0.5 and boldExtra 0.1, three bold characters at size 20 measure 36.
  float perGlyph = (advance_ + (style.bold ? boldExtra_ : 0.0f)) * static_cast<float>(style.size);
  return perGlyph * static_cast<float>(Utf8Length(utf8));
}

float FixedFontBackend::LineHeight(const FontStyle& style) const {
  return lineHeight_ * static_cast<float>(style.size);
}

}  // namespace engine
