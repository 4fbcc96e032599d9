#include "ui/widgets/DialFace.h"

#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Text.h"

DialFace DialFace::Build(engine::GameObject* parent, const Def& def) {
  engine::GameObject* area = kit::Node(parent, def.name, kit::Fixed(def.sideMm, def.sideMm));
  auto* ring = kit::Picture(area, {.name = "Ring", .sprite = "circle", .colour = kit::Palette::Field()});
  ring->raycastTarget = true;  // a press between the handles is the dial's, not the pop-up's
  auto* pie = kit::Panel(area, {.name = "Pie", .colour = kit::Palette::Green(), .sprite = "circle",
                                .place = {.offsetMinMm = {1, 1}, .offsetMaxMm = {-1, -1}}});
  pie->SetType(engine::ImageType::Filled);
  pie->SetFillMethod(engine::FillMethod::Radial360);
  pie->SetFillOrigin(2);  // the top
  pie->SetFillClockwise(true);
  pie->SetFillAmount(0);
  pie->raycastTarget = false;
  kit::Panel(area, {.name = "Middle", .colour = kit::Palette::Card(), .sprite = "circle",
                    .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                              .offsetMinMm = {-def.sideMm * 0.31f, -def.sideMm * 0.31f}, .offsetMaxMm = {def.sideMm * 0.31f, def.sideMm * 0.31f}}})
      ->raycastTarget = false;
  // A range with its unit takes two lines inside the middle.
  auto* text = kit::Label(area, {.name = "Value", .text = kit::Text::Plain(""), .style = kit::TextStyle::Value, .wrap = true,
                                 .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                           .offsetMinMm = {-def.sideMm * 0.25f, -5}, .offsetMaxMm = {def.sideMm * 0.25f, 5}}});
  text->raycastTarget = false;
  // The handles run on a track along the middle of the pie's ring; they sit centred, the slider moves them.
  const float inset = (1 + def.sideMm * (0.5f - 0.31f)) / 2;
  engine::GameObject* track = kit::Node(area, "Track", {}, {.offsetMinMm = {inset, inset}, .offsetMaxMm = {-inset, -inset}});
  auto* slider = track->AddComponent<RoundSlider>();
  slider->minValue = def.minValue;
  slider->maxValue = def.maxValue;
  slider->integerValue = true;
  slider->integerStep = def.step;
  DialFace face{.area = area, .pie = pie, .text = text, .slider = slider, .handles = {}};
  for (int i = 0; i < def.handles; ++i) {
    // The knob shows small on the ring; a finger takes it anywhere in its larger, clear square.
    const float touch = kTouchMm / 2, knob = kKnobMm / 2;
    engine::GameObject* handle = kit::Node(track, i == 0 ? "Round Handle" : "Second Handle", {},
                                           {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-touch, -touch}, .offsetMaxMm = {touch, touch}});
    kit::Panel(handle, {.name = "Touch", .colour = {1, 1, 1, 0}, .sprite = ""})->raycastTarget = true;
    kit::Picture(handle, {.name = "Knob", .sprite = "knob", .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                                      .offsetMinMm = {-knob, -knob}, .offsetMaxMm = {knob, knob}}});
    slider->handles.push_back(engine::RectOf(handle)->ref<engine::RectTransform>());
    face.handles.push_back(handle);
  }
  slider->values.assign(face.handles.size(), 0.0f);
  return face;
}
