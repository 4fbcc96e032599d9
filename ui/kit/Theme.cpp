/*
 * Holds the palette's values and the table that ties each module kind to its name and colour.
 * KindNamed turns a name into a kind and KindColour a kind into a colour, both by a linear search
 * of the same rows, so "light" leads to Kind::Light and on to 0xB85500.
 */
#include "ui/kit/Theme.h"

#include <array>
#include <utility>

namespace kit {
namespace {
// Each cast keeps the low eight bits, so 0x2D6FD6 splits into 45, 111 and 214; `alpha` then
// replaces the opaque 255.
engine::Color Hex(unsigned rgb, float alpha = 1) {
  return engine::Color32{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), 255}
      .ToColor()
      .WithAlpha(alpha);
}

struct KindRow {
  std::string_view name;
  Kind kind;
  unsigned rgb;
};
// Keep in step with assets/sprites/palette.json.
constexpr std::array<KindRow, 7> kKinds = {{
    {"motion", Kind::Motion, 0x2D6FD6},
    {"light", Kind::Light, 0xB85500},
    {"sound", Kind::Sound, 0xC8327F},
    {"display", Kind::Display, 0x7A4FD0},
    {"sensors", Kind::Sensors, 0x00808A},
    {"control", Kind::Control, 0x3C7D24},
    {"time", Kind::Time, 0x8C6400},
}};
}  // namespace

engine::Color Palette::Navy() { return Hex(0x283E5E); }
engine::Color Palette::Green() { return Hex(0x008468); }
engine::Color Palette::Red() { return Hex(0xD63A40); }
engine::Color Palette::Background() { return Hex(0xEEF5FA); }
engine::Color Palette::Card() { return Hex(0xFFFFFF); }
engine::Color Palette::Ink() { return Hex(0x283442); }
engine::Color Palette::InkSoft() { return Hex(0x5B6B7F); }
engine::Color Palette::RedInk() { return Hex(0xC8323A); }
engine::Color Palette::GreenInk() { return Hex(0x00775E); }
engine::Color Palette::OnColour() { return Hex(0xFFFFFF); }
engine::Color Palette::Field() { return Hex(0xE4EDF4); }
engine::Color Palette::Greyed() { return Hex(0xAEB8C2); }
engine::Color Palette::Backdrop() { return {0, 0, 0, 0.5f}; }

engine::Color KindColour(Kind kind) {
  for (const auto& row : kKinds)
    if (row.kind == kind) return Hex(row.rgb);
  return Palette::Navy();
}

// The match is exact, case included: "Motion" finds no row and gives Control.
Kind KindNamed(std::string_view name) {
  for (const auto& row : kKinds)
    if (row.name == name) return row.kind;
  return Kind::Control;
}

}  // namespace kit
