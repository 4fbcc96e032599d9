#pragma once
// kit::Theme: the app's one palette, type scale, spacing and tap sizes, used by name. Sizes are in
// millimetres at the device's real size; kit::Density turns them into canvas units for one screen.
#include <string_view>

#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

namespace kit {

// Palette (8-bit sRGB); shared with the sprite drawings, which use the same names.
struct Palette {
  static engine::Color Navy();        // #283E5E: bars, secondary buttons
  static engine::Color Green();       // #008468: the main action, success (white on it 4.6:1)
  static engine::Color Red();         // #D63A40: stop, delete, low battery (white on it 4.6:1)
  static engine::Color Background();  // #EEF5FA: page background
  static engine::Color Card();        // #FFFFFF: cards, dialogs, banners
  static engine::Color Ink();         // #283442: text on light colours
  static engine::Color InkSoft();     // #5B6B7F: captions on light colours (contrast 5.6:1 on white)
  static engine::Color RedInk();      // #C8323A: warning text on light colours (Red itself is 4.2:1 on the background)
  static engine::Color GreenInk();    // #00775E: good news in text on light colours, fields too (4.6:1 or more)
  static engine::Color OnColour();    // #FFFFFF: text and icons on Navy, Green and Red
  static engine::Color Field();       // #E4EDF4: input fields and tracks on a card
  static engine::Color Greyed();      // #AEB8C2: a control switched off (Ink on it keeps 6:1)
  static engine::Color Backdrop();    // black at 50 %: behind dialogs
};

// Module-kind colours, one per kind across docks, tiles, blocks, live controls and workshops
// (mirrors assets/sprites/palette.json).
enum class Kind { Motion, Light, Sound, Display, Sensors, Control, Time };
engine::Color KindColour(Kind kind);
// The kind named as in palette.json ("motion", ...); Control for an unknown name.
Kind KindNamed(std::string_view name);

// Text sizes, millimetres of font size (em): body text cap height is about 0.73 of it.
struct Type {
  static constexpr float BodyMm = 3.4f;
  static constexpr float TitleMm = BodyMm * 1.6f;
  static constexpr float CaptionMm = 2.8f;  // tab labels, small captions
  static constexpr float ValueMm = 4.6f;    // a number that is the point of its tile ("80%")
  static constexpr float MinimumMm = 2.2f;  // best fit never goes below
};

// Spacing and targets, millimetres.
struct Size {
  static constexpr float TapMm = 9.5f;       // any target's short side (goal at least 9)
  static constexpr float MainTapMm = 12.5f;  // the screen's main action (goal at least 12)
  static constexpr float GapMm = 2.5f;       // between targets (goal at least 2)
  static constexpr float PadMm = 3;          // inside cards and panels
  static constexpr float MarginMm = 4;       // between a page's edge and its cards
  static constexpr float IconMm = 8;         // an icon beside a text
  static constexpr float RadiusMm = 2;       // corner of cards and buttons (sprite border)
};

// Canvas units per millimetre on the screen `object` belongs to: set by kit::ScreenCanvas from the
// screen's dpi and the canvas scale; 11.8 (a 320 dpi tablet at the reference size) when unknown.
float UnitsPerMm(const engine::GameObject* object);
inline constexpr float DefaultUnitsPerMm = 11.8f;

}  // namespace kit
