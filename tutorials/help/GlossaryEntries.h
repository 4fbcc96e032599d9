#pragma once
// The glossary's words: each with its picture, and its name and meaning in English, German and
// Russian (the glossary speaks the language its own picker chooses, not the app's).
#include <span>
#include <string_view>

namespace help {

struct GlossaryWording {
  std::string_view english, german, russian;
};

struct GlossaryEntry {
  std::string_view sprite;
  bool ownColours;  // a picture in its kind's colours; otherwise a white glyph, drawn navy
  GlossaryWording term;
  GlossaryWording meaning;
};

std::span<const GlossaryEntry> GlossaryEntries();

}  // namespace help
