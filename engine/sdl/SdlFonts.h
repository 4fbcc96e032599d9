#pragma once
// SdlFonts: the process's open SDL_ttf fonts, shared by measuring (SdlFontBackend) and drawing
// (SdlText), so both use one set of metrics. Each file is read once; its sizes open lazily from
// those bytes. Main thread.
#include <SDL_ttf.h>

#include <string>

namespace engine {

class SdlFonts {
public:
  // The font for a name and style at a pixel size (1..kMaxSize); null when no file opens (logged once).
  static TTF_Font* Get(const std::string& font, bool bold, bool italic, int pixelSize);
  // Closes every font and SDL_ttf.
  static void Shutdown();
  static constexpr int kMaxSize = 400;
};

}  // namespace engine
