/*
 * Shows and edits a time of day. SetMinutes is the one place where the time changes: it wraps and
 * stores the value, then updates hands, text and strip from it before telling listeners. Drags go
 * through it as well. Build makes the scene objects and hands the moving ones to the component,
 * with lengths given in millimetres except the strip's period, which is in canvas units.
 */
#include "ui/widgets/ClockFace.h"

#include "engine/ui/RectMask.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Text.h"
#include "ui/widgets/ClockMath.h"

void ClockFace::SetMinutes(float v) {
  minutes_ = ClockMath::WrapMinutes(v);
  const int h = ClockMath::HourOf(minutes_), m = ClockMath::MinuteOf(minutes_);
  // At 425 minutes (07:05) the hour hand stands at -212.5 degrees and the minute hand at -30.
  if (auto* hand = kit::Ref(hourHand, "ClockFace.hourHand")) hand->SetLocalEulerZ(ClockMath::HourHandDegrees(minutes_));
  if (auto* hand = kit::Ref(minuteHand, "ClockFace.minuteHand")) hand->SetLocalEulerZ(ClockMath::MinuteHandDegrees(minutes_));
  kit::SetText(time.Get(), kit::Text::Plain(ClockMath::TimeText(h, m)));
  // The strip starts one period above its window, so its offset never opens a gap at the top.
  if (auto* strip = lines.Get()) strip->SetAnchoredPosition({0, linesPeriod + ClockMath::StripOffset(minutes_, linesPeriod)});
  // Raised on every call, even for an unchanged time, so a listener must not call SetMinutes back
  // unconditionally.
  onTimeChanged.Raise(h, m);
}

// Dragging up by 15 units at minute 10 gives -5, which SetMinutes wraps to 1435, or 23:55.
void ClockFace::OnDrag(engine::PointerEventData& e) { SetMinutes(minutes_ - e.delta.y); }

ClockFace* ClockFace::Build(engine::GameObject* parent, float sideMm) {
  constexpr float stripMm = 6, textMm = 7;
  // The size adds up the parts: dial, gap and strip across; dial, 1 mm of spacing and the text
  // line down.
  engine::GameObject* root = kit::Group(parent, "Clock", {.axis = kit::Axis::Column, .spacingMm = 1, .expandCross = false},
                                        kit::Fixed(sideMm + stripMm + kit::Size::GapMm, sideMm + textMm + 1));
  // The whole area takes the drag.
  auto* catcher = root->AddComponent<engine::Image>();
  // Alpha 0 keeps the image unseen while it still serves as the pointer target on the object that
  // carries ClockFace.
  catcher->SetColor({1, 1, 1, 0});
  engine::GameObject* top = kit::Group(root, "Face", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false},
                                       kit::Fixed(sideMm + stripMm + kit::Size::GapMm, sideMm));
  engine::GameObject* dial = kit::Node(top, "Dial", kit::Fixed(sideMm, sideMm));
  kit::Picture(dial, {.name = "Back", .sprite = "circle", .colour = kit::Palette::Field()});
  // Twelve marks, the quarters longer.
  for (int i = 0; i < 12; ++i) {
    const float lengthMm = i % 3 == 0 ? 3.0f : 1.5f;
    engine::GameObject* arm = kit::Node(dial, "Mark", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
    // The arm sits at the dial's centre, so turning it swings its tick around the rim: i = 3 gives
    // -90 degrees, three o'clock.
    engine::RectOf(arm)->SetLocalEulerZ(-30.0f * static_cast<float>(i));
    // Ticks end 1 mm inside the rim and grow inwards. For a 40 mm dial the quarter marks run from
    // 16 to 19 mm from the centre, the others from 17.5 to 19.
    kit::Panel(arm, {.name = "Tick", .colour = kit::Palette::InkSoft(), .sprite = "",
                     .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                               .offsetMinMm = {-0.4f, sideMm / 2 - 1 - lengthMm}, .offsetMaxMm = {0.4f, sideMm / 2 - 1}}})
        ->raycastTarget = false;
  }
  // Makes a hand as an empty pivot at the dial's centre with a bar inside it, and returns the
  // pivot. Turning the pivot turns the bar about the centre, not about its own middle; the bar
  // reaches 1 mm behind the centre as a short tail.
  auto hand = [&](const char* name, float lengthMm, float widthMm, engine::Color colour) {
    engine::GameObject* pivot = kit::Node(dial, name, {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
    kit::Panel(pivot, {.name = "Bar", .colour = colour, .sprite = "",
                       .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                 .offsetMinMm = {-widthMm / 2, -1}, .offsetMaxMm = {widthMm / 2, lengthMm}}})
        ->raycastTarget = false;
    return engine::RectOf(pivot)->ref<engine::RectTransform>();
  };
  auto* face = root->AddComponent<ClockFace>();
  face->hourHand = hand("Hour Hand", sideMm * 0.26f, 1.6f, kit::Palette::Navy());
  face->minuteHand = hand("Minute Hand", sideMm * 0.4f, 1.0f, kit::Palette::Green());
  kit::Picture(dial, {.name = "Hub", .sprite = "dot", .colour = kit::Palette::Navy(),
                      .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-1.2f, -1.2f}, .offsetMaxMm = {1.2f, 1.2f}}});
  // The gear: a strip of lines scrolling in a window beside the face.
  auto* window = kit::Panel(top, {.name = "Gear", .colour = kit::Palette::Field(), .sprite = "", .box = kit::Fixed(stripMm, sideMm)});
  // The strip is longer than its window, so it has to be clipped.
  window->gameObject()->AddComponent<engine::RectMask>();
  window->raycastTarget = false;
  // SetMinutes moves the strip in canvas units, so the line spacing is converted once here and
  // kept as linesPeriod.
  const float period = kit::Mm(window->gameObject(), stripMm);
  engine::GameObject* strip = kit::Node(window->gameObject(), "Lines", {}, {.anchorMin = {0, 1}, .anchorMax = {1, 1}});
  auto* stripRect = engine::RectOf(strip);
  // With anchor and pivot both at the top, an anchored y of 0 aligns the strip's top with the
  // window's, and a positive y lifts it.
  stripRect->SetPivot({0.5f, 1});
  // SetMinutes lifts the strip by up to one period, so it needs a spare line besides the
  // rounded-up window. A 40 mm side with 6 mm spacing gives 8 lines, 48 mm, which still reaches 42
  // mm down when fully lifted.
  const int count = static_cast<int>(sideMm / stripMm) + 2;
  stripRect->SetSizeDelta({0, period * static_cast<float>(count)});
  // Line i is centred at 6i + 3 mm below the top, so a shift by one period lays the pattern on
  // itself and the wrap of the offset is not seen.
  for (int i = 0; i < count; ++i)
    kit::Panel(strip, {.name = "Line", .colour = kit::Palette::InkSoft(), .sprite = "",
                       .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1},
                                 .offsetMinMm = {1, -stripMm * static_cast<float>(i) - stripMm / 2 - 0.3f},
                                 .offsetMaxMm = {-1, -stripMm * static_cast<float>(i) - stripMm / 2 + 0.3f}}})
        ->raycastTarget = false;
  face->lines = stripRect->ref<engine::RectTransform>();
  face->linesPeriod = period;
  // The first text matches minutes_ = 0 and the unturned hands, as Build does not call SetMinutes.
  face->time = kit::Label(root, {.name = "Time", .text = kit::Text::Plain("00:00"), .style = kit::TextStyle::Value,
                                 .box = {.widthMm = sideMm, .heightMm = textMm}})
                   ->ref<engine::Text>();
  face->time->raycastTarget = false;
  return face;
}
