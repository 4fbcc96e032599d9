/*
 * Build stacks one label per number in a masked view and lets a ScrollRect and a ScrollSnap move
 * the stack. The snap deals in row indices; ClockMath turns these into numbers and back, taking
 * the count and the direction into account. The list stores no value of its own: reading and
 * setting both go through the snap's target, and index changes are passed on as numbers.
 */
#include "ui/widgets/WheelList.h"

#include "engine/core/Numeric.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/widgets/ClockMath.h"

int WheelList::value() const {
  ScrollSnap* s = snap.Get();
  // Without a snap the wheel reads as if it stood on row 0, which is the largest number when it
  // runs downwards.
  return ClockMath::WheelValue(s ? s->target() : 0, count, downward);
}

void WheelList::SetValue(int v) {
  if (ScrollSnap* s = snap.Get()) s->SetTarget(ClockMath::WheelIndex(v, count, downward));
}

WheelList* WheelList::Build(engine::GameObject* parent, const Def& def) {
  const float heightMm = def.rowMm * static_cast<float>(def.rowsShown);
  auto* view = kit::Panel(parent, {.name = def.name, .colour = kit::Palette::Field(), .catchesTaps = true, .box = kit::Fixed(def.widthMm, heightMm)});
  view->gameObject()->AddComponent<engine::RectMask>();
  // The band of the chosen number, behind the rows.
  kit::Panel(view->gameObject(), {.name = "Band", .colour = kit::Palette::Card(), .sprite = "",
                                  .place = {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMinMm = {0, -def.rowMm / 2}, .offsetMaxMm = {0, def.rowMm / 2}}})
      ->raycastTarget = false;
  engine::GameObject* content = kit::Node(view->gameObject(), "Content", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  // Sizes and positions set directly on a rectangle need converted units, unlike the millimetres
  // that the kit's places take.
  const float row = kit::Mm(view->gameObject(), def.rowMm);
  // Rows are spread evenly about the content's centre, row 0 at the top: with 60 rows the middle
  // is 29.5, so row 0 lies 29.5 rows above it and row 59 as far below.
  const float middle = (static_cast<float>(def.count) - 1) / 2;
  engine::RectOf(content)->SetSizeDelta({kit::Mm(view->gameObject(), def.widthMm), row * static_cast<float>(def.count)});
  for (int i = 0; i < def.count; ++i) {
    const float y = (middle - static_cast<float>(i)) * row;
    auto* text = kit::Label(content, {.name = "Item", .text = kit::Text::Plain(engine::FormatD2(ClockMath::WheelValue(i, def.count, def.downward))),
                                      .style = kit::TextStyle::Value, .ellipsis = false,
                                      .place = {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}}});
    auto* rect = engine::RectOf(text->gameObject());
    rect->SetSizeDelta({0, row});
    rect->SetAnchoredPosition({0, y});
    text->raycastTarget = false;
  }
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = engine::RectOf(content)->ref<engine::RectTransform>();
  scroll->horizontal = false;
  // The first and last rows must be able to reach the middle of the view, which leaves empty space
  // beyond them; a movement type that holds the content to the view's edges would prevent that.
  scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
  auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
  snap->snapHorizontal = false;
  snap->snapVertical = true;
  snap->RefreshSnaps();
  auto* list = view->gameObject()->AddComponent<WheelList>();
  list->snap = snap->ref<ScrollSnap>();
  list->count = def.count;
  list->downward = def.downward;
  // The handler holds a reference rather than a bare pointer and looks the list up at each change,
  // so a list that is gone is skipped. OnDestroy also drops the subscription.
  list->subscription_ = snap->onIndexChanged.Subscribe([self = list->ref<WheelList>()](int index) {
    if (WheelList* l = self.Get()) l->onValueChanged.Raise(ClockMath::WheelValue(index, l->count, l->downward));
  });
  return list;
}
