/*
 * Shows a slider's values as a pie, a text and, once added, a turning picture. Values set here go
 * to the RoundSlider, which raises its change event; Changed then redraws and passes the event on,
 * just as for a drag. The slider holds the values and the dial only the mode, so the mode must be
 * set before the handles move.
 */
#include "ui/widgets/RangeDial.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/Bind.h"
#include "ui/widgets/DialFace.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Text.h"

// The callback holds a reference to the dial and checks it on each call, so it does nothing once
// the dial is gone.
void RangeDial::Wire() {
  if (auto* s = kit::Ref(slider, "RangeDial.slider"))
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
  if (auto* p = kit::Ref(pie, "RangeDial.pie")) {
    engine::Vector3 s = p->transform().localScale();
    if (random_) {
      p->transform().SetLocalScale({1, 1, 1});
      // For -90 and -30 the fill is 60 / 360, a sixth of the circle. Turning the pie to the larger
      // angle, -30, makes the clockwise fill end at -90.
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
  // Counter-clockwise for a positive value, as the handle goes round from the top.
  if (auto* c = cube.Get()) c->SetLocalEulerZ(random_ ? (a + b) / 2 : a);
  if (auto* d = dot.Get()) d->SetActive(!random_);
}

void RangeDial::AddCube(float sideMm) {
  auto* picture = kit::Picture(gameObject(), {.name = "Cube", .sprite = "turn_cube", .box = {.ignoreLayout = true},
                                              .place = {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f},
                                                        .offsetMinMm = {2, -sideMm / 2}, .offsetMaxMm = {2 + sideMm, sideMm / 2}}});
  // The front of the robot, where the dot shows the way it will face.
  auto* marker = kit::Picture(picture->gameObject(), {.name = "Dot", .sprite = "circle", .colour = kit::Palette::Green(),
                                                       .place = {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                                 .offsetMinMm = {-sideMm / 10, 0}, .offsetMaxMm = {sideMm / 10, sideMm / 5}}});
  cube = picture->gameObject()->transform().ref<engine::Transform>();
  dot = marker->gameObject()->ref();
  // Turns the new picture to the current angle now, without waiting for a handle to move.
  Refresh();
}

void RangeDial::SetSingle(float v) {
  if (auto* s = kit::Ref(slider, "RangeDial.slider")) s->Set(v, 0, true);
}

void RangeDial::SetRange(float a, float b) {
  auto* s = kit::Ref(slider, "RangeDial.slider");
  if (!s) return;
  // Each Set raises its own change, so listeners hear of index 0 while handle 1 still has its old
  // value.
  s->Set(a, 0, true);
  s->Set(b, 1, true);
}

void RangeDial::SetRandom(bool on) {
  random_ = on;
  if (auto* h = kit::Ref(secondHandle, "RangeDial.secondHandle")) h->SetActive(on);
  auto* s = kit::Ref(slider, "RangeDial.slider");
  if (!s) return;
  if (on) {
    // Read before SetRange overwrites handle 0. With a spread of 15, -90 becomes -105 and -75, and
    // switching off gives (-105 - 75) / 2 = -90 again. Near a limit the slider clamps one side, so
    // the middle can shift.
    const float v = s->Get(0);
    SetRange(v - spread, v + spread);
  } else {
    SetSingle((s->Get(0) + s->Get(1)) / 2);
  }
}

RangeDial* RangeDial::Build(engine::GameObject* parent, const Def& def) {
  DialFace face = DialFace::Build(parent, {.name = def.name, .sideMm = def.sideMm, .minValue = def.minValue, .maxValue = def.maxValue,
                                           .step = def.step, .handles = 2});
  face.handles[1]->SetActive(false);
  auto* dial = face.area->AddComponent<RangeDial>();
  dial->slider = face.slider->ref<RoundSlider>();
  dial->pie = face.pie->ref<engine::Image>();
  dial->text = face.text->ref<engine::Text>();
  dial->secondHandle = face.handles[1]->ref();
  // Must follow the assignment of the slider, which it subscribes to.
  dial->Wire();
  return dial;
}
