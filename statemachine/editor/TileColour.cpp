/*
 * Copies the holder's colour to the disc and picks the icon's colour by contrast, touching the
 * graphics only when the colour differs from the last one shown.
 */
#include "statemachine/editor/TileColour.h"

#include <cmath>

#include "statemachine/elements/DataHolder.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Theme.h"

namespace {

// Relative luminance of an sRGB colour (0 black, 1 white).
float Luminance(engine::Color c) {
  // Undoes the sRGB curve, as the weights below hold for linear light: a grey of 0.5 becomes about
  // 0.21.
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(engine::Color a, engine::Color b) {
  // The 0.05 keeps the divisor above zero for black; white on black gives 1.05 / 0.05 = 21.
  const float la = Luminance(a) + 0.05f, lb = Luminance(b) + 0.05f;
  return la > lb ? la / lb : lb / la;
}

}  // namespace

engine::Color TileColour::IconOver(engine::Color colour) {
  const engine::Color white = kit::Palette::OnColour(), ink = kit::Palette::Ink();
  // A tie goes to white.
  return Contrast(white, colour) >= Contrast(ink, colour) ? white : ink;
}

void TileColour::Update() {
  DataHolder* holder = holder_.Get();
  // Looked up only while no live holder is known.
  if (!holder && (holder = GetComponent<DataHolder>())) holder_ = engine::Ref<DataHolder>(holder);
  const std::optional<engine::Color> colour = holder ? holder->TileColour() : std::nullopt;
  if (!colour || colour == shown_) return;
  shown_ = colour;
  if (auto* d = kit::Ref(disc, "TileColour.disc")) d->SetColor(colour->WithAlpha(1));
  if (auto* i = kit::Ref(icon, "TileColour.icon")) i->SetColor(IconOver(*colour));
}
