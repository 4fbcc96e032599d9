#pragma once
// FontFiles: which font file draws a font name in a style. The shipped "fonts" folder is searched
// first, then the system's DejaVu folder (fonts-dejavu-core), which covers umlauts, Cyrillic, "∞"
// and "×". An empty or unknown name is DejaVu Sans (an unknown one is logged once). Glyphs that
// DejaVu lacks (Chinese, Japanese, Korean) come from the fallback font, WenQuanYi Micro Hei
// (fonts-wqy-microhei).
#include <string>

namespace engine {

class FontFiles {
public:
  // Full path of the file, or empty when no folder has it.
  static std::string PathFor(const std::string& font, bool bold, bool italic);
  // Full path of the fallback font's file, or empty when it is not installed.
  static std::string FallbackPath();
  // Extra folder searched first (a setting); empty for none.
  static void SetFolder(std::string folder);
};

}  // namespace engine
