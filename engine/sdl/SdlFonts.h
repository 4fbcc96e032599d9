#pragma once
// SdlFonts: the process's open SDL_ttf fonts, shared by measuring (SdlFontBackend) and drawing
// (SdlText), so both use one set of metrics. Each file is read once and has a few fonts open from
// those bytes, each at one size; a size none of them has is set on the least recently used. A font
// handed out is valid at its size until the next call for another size of the same file. Main
// thread.
#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SdlFonts {
public:
  // The font for a name and style at a pixel size (1..kMaxSize); null when no file opens (logged once).
  static TTF_Font* Get(const std::string& font, bool bold, bool italic, int pixelSize);
  // The fallback font at a pixel size; null when it is not installed (logged once).
  static TTF_Font* Fallback(int pixelSize);
  // A UTF-8 text cut where the font that draws it changes: `main` for what it has, the fallback
  // for what only the fallback has (whatever neither has stays with `main`). One piece, `main`,
  // for a text `main` draws whole.
  struct Piece {
    TTF_Font* font;
    std::string text;
  };
  static std::vector<Piece> Pieces(TTF_Font* main, int pixelSize, std::string_view utf8);
  // Reads the default font's upright files and opens their fonts on a thread of their own (the
  // first screen measures its texts with them); the first call above waits for it.
  static void OpenSoon();
  // Closes every font and SDL_ttf.
  static void Shutdown();
  static constexpr int kMaxSize = 400;
  static constexpr std::size_t kFontsPerFile = 4;
};

}  // namespace engine
