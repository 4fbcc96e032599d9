#include "ui/widgets/RangeDial.h"

#include <algorithm>
#include <cmath>

#include "ui/drawing/UiSprites.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Text.h"

void RangeDial::Wire() {
  if (auto* s = slider.Get())
    subscription_ = s->onValueChanged.Subscribe([self = ref<RangeDial>()](float v, int i) {
      if (RangeDial* d = self.Get()) d->Changed(v, i);
    });
}

void RangeDial::Changed(float value, int index) {
  Refresh();
  onValueChanged.Raise(value, index);
}

void RangeDial::Refresh() {
  const float a = first(), b = random_ ? second() : a;
  if (auto* p = pie.Get()) {
    engine::Vector3 s = p->transform().localScale();
    if (random_) {
      p->transform().SetLocalScale({1, 1, 1});
      p->SetFillAmount(std::fabs(a - b) / 360);
      p->transform().SetLocalEulerZ(std::max(a, b));
    } else {
      // The fill runs clockwise from the top; a positive value runs the other way.
      p->transform().SetLocalScale({a > 0 ? -1.0f : 1.0f, s.y, s.z});
      p->SetFillAmount(std::fabs(a) / 360);
      p->transform().SetLocalEulerZ(0);
    }
  }
  if (format) kit::SetText(text.Get(), kit::Text::Plain(format(a, b, random_)));
}

void RangeDial::SetSingle(float v) {
  if (auto* s = slider.Get()) s->Set(v, 0, true);
}

void RangeDial::SetRange(float a, float b) {
  auto* s = slider.Get();
  if (!s) return;
  s->Set(a, 0, true);
  s->Set(b, 1, true);
}

void RangeDial::SetRandom(bool on) {
  random_ = on;
  if (auto* h = secondHandle.Get()) h->SetActive(on);
  auto* s = slider.Get();
  if (!s) return;
  if (on) {
    const float v = s->Get(0);
    SetRange(v - spread, v + spread);
  } else {
    SetSingle((s->Get(0) + s->Get(1)) / 2);
  }
}

RangeDial* RangeDial::Build(engine::GameObject* parent, const Def& def) {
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
  engine::GameObject* handles[2];
  for (int i = 0; i < 2; ++i) {
    handles[i] = kit::Node(track, i == 0 ? "Round Handle" : "Second Handle", {},
                           {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-3.5f, -3.5f}, .offsetMaxMm = {3.5f, 3.5f}});
    kit::Picture(handles[i], {.name = "Knob", .sprite = "knob"})->raycastTarget = true;
    slider->handles.push_back(engine::RectOf(handles[i])->ref<engine::RectTransform>());
  }
  slider->values.assign(2, 0.0f);
  handles[1]->SetActive(false);
  auto* dial = area->AddComponent<RangeDial>();
  dial->slider = slider->ref<RoundSlider>();
  dial->pie = pie->ref<engine::Image>();
  dial->text = text->ref<engine::Text>();
  dial->secondHandle = handles[1]->ref();
  dial->Wire();
  return dial;
}
