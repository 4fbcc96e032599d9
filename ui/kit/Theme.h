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

// Colours the screens' rules fix to exact values, outside the palette's tones: named here, so no
// screen spells a colour out.
struct Tint {
  // The flow workspace with no tool on, with the connect tool on, with the eraser on.
  static constexpr engine::Color FlowWorkspace{229 / 255.0f, 229 / 255.0f, 229 / 255.0f, 1};
  static constexpr engine::Color FlowConnect{202 / 255.0f, 227 / 255.0f, 209 / 255.0f, 1};
  static constexpr engine::Color FlowEraser{236 / 255.0f, 195 / 255.0f, 196 / 255.0f, 1};
  // A robot's signal: strong, fair, weak.
  static constexpr engine::Color SignalStrong{0, 1, 0, 1};
  static constexpr engine::Color SignalFair{1, 235 / 255.0f, 4 / 255.0f, 1};
  static constexpr engine::Color SignalWeak{1, 0, 0, 1};
  // The robot's avatar with a robot connected, and without one.
  static constexpr engine::Color AvatarConnected{1, 0.18f, 0.33f, 1};
  static constexpr engine::Color AvatarAlone{0.8f, 0.8f, 0.8f, 1};
  // A workshop model that is not unlocked yet.
  static constexpr engine::Color WorkshopLocked{0.1f, 0.1f, 0.1f, 1};
  // A workshop model's main-block light: yellow until it runs, then green, orange or red.
  static constexpr engine::Color LightYellow{1, 1, 0, 1};
  static constexpr engine::Color LightGreen{0, 1, 0, 1};
  static constexpr engine::Color LightOrange{1, 0.5f, 0, 1};
  static constexpr engine::Color LightRed{1, 0, 0, 1};
  // A typed number while it is cut to its field's range, and otherwise.
  static constexpr engine::Color NumberCut{221 / 255.0f, 56 / 255.0f, 62 / 255.0f, 1};
  static constexpr engine::Color NumberTyped{0, 0, 0, 1};
  // The firmware dialog's network message: all is well (joining, joined), or not (lost, refused).
  static constexpr engine::Color NetworkGood{76 / 255.0f, 217 / 255.0f, 100 / 255.0f, 1};
  static constexpr engine::Color NetworkTrouble{240 / 255.0f, 194 / 255.0f, 83 / 255.0f, 1};
  // A dock category a challenge holds back; a challenge that is not open yet.
  static constexpr engine::Color CategoryHeldBack{0.6f, 0.6f, 0.6f, 1};
  static constexpr engine::Color ChallengeLocked{0.55f, 0.6f, 0.66f, 1};
  // The red the first tutorial's arrows flash to.
  static constexpr engine::Color ArrowFlash{0.94f, 0.27f, 0.27f, 1};
  // The place where a dragged block would land.
  static constexpr engine::Color DropPlace{0.55f, 0.55f, 0.55f, 0.6f};
  // A block's words on its light field.
  static constexpr engine::Color BlockFieldInk{0.13f, 0.16f, 0.30f, 1};
  // A live sound button while it is held.
  static constexpr engine::Color SoundHeld{0.8f, 0.8f, 0.8f, 1};
  // A form control in its error state.
  static constexpr engine::Color ControlError{1, 0, 0, 1};
  // The letters of a typed code, and the sparks of the course's goodbye.
  static constexpr engine::Color CodeLetters{0, 0, 0, 1};
  static constexpr engine::Color Sparks{1, 0.85f, 0.25f, 1};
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
