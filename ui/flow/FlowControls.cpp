/*
 * Runs four small controls, each of which sets itself up in Start. The toggle repaints its border
 * and icon on each change, and the clock creates its number rows once. The graph keeps a ring of
 * samples that a routine feeds every 0.2 seconds; each new sample rebuilds the whole line, while
 * the threshold band is placed apart from it. The axis control's routine only moves anchors.
 */
#include "ui/flow/FlowControls.h"

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/flow/FlowMath.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

void FlowToggle::Start() {
  engine::Ref<FlowToggle> self = ref<FlowToggle>();
  if (auto* t = gameObject()->GetComponent<engine::Toggle>()) {
    // The listener holds a Ref and not `this`, so a change that arrives after the control is
    // destroyed finds null and does nothing.
    connection_ = SignalConnection<bool>(t, t->onValueChanged, [self](bool on) {
      if (auto* me = self.Get()) me->RefreshGraphics(on);
    });
    // The event tells only of later changes, so the state the toggle starts with is painted here.
    RefreshGraphics(t->isOn());
  }
}

void FlowToggle::RefreshGraphics(bool on) {
  if (auto* b = border.Get()) b->SetSprite(on ? filled : outline);
  if (auto* i = icon.Get()) i->SetColor(on ? engine::Color::White() : color());
}

void FlowClock::FillColumn(ScrollSnap* column, int count) {
  if (!column || !column->scrollRect() || !column->scrollRect()->content || !colon) return;
  engine::RectTransform* content = column->scrollRect()->content.Get();
  // Index of the column's middle, so the rows lie evenly around 0: with 24 rows it is 11.5, row 0
  // sits at 11.5 * 80 = 920 and row 23 at -920.
  float middle = (static_cast<float>(count) - 1) / 2;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* row = engine::Instantiate(colon, content->gameObject());
    if (!row) continue;
    row->transform().SetLocalPosition({0, (middle - static_cast<float>(i)) * DigitHeight, 0});
    if (auto* t = row->GetComponent<engine::Text>()) {
      t->SetText(engine::FormatD2(i));
      graphics.emplace_back(t);
    }
  }
  content->SetSizeDelta({0, static_cast<float>(count) * DigitHeight});
  // Comes last, when the rows and the content's height are in place.
  column->RefreshSnaps();
}

void FlowClock::Start() {
  FillColumn(hoursScroll.Get(), 24);
  FillColumn(minutesScroll.Get(), 60);
  // Set again once the rows exist, as a colour given earlier could not reach their texts.
  SetColor(color_);
}

void FlowGraph::Start() {
  // Size changes before this point are ignored, because TakeSize runs here anyway.
  started_ = true;
  TakeSize();
  RefreshLimit();
  StartRoutine(Demonstrate());
}

void FlowGraph::TakeSize() {
  if (auto* l = line.Get())
    if (auto* r = l->rectTransform()) rect_ = r->rect();
  const auto n = static_cast<size_t>(FlowMath::GraphSampleCount(rect_.width, step));
  // With the same count the samples stay and the next value is drawn in the new rect. Another
  // count empties the ring, since the positions in it hold only for one ring size.
  if (n == values_.size()) return;
  values_.assign(n, 0.0f);
  length_ = pointer_ = 0;
}

void FlowGraph::OnRectTransformDimensionsChange() {
  if (started_) TakeSize();
}

engine::Routine FlowGraph::Demonstrate() {
  for (;;) {
    // The wait comes first, so the graph stays empty for the first 0.2 seconds.
    co_await engine::WaitSeconds(0.2);
    // A straight graph gets only the two ends of the range and so draws as a square wave.
    if (straight)
      AddValue(engine::Random::Shared().Range(0, 2) == 0 ? min : max);
    else
      AddValue(engine::Random::Shared().Range(min, max));
  }
}

void FlowGraph::AddValue(float v) {
  // Without samples the remainder below would divide by zero.
  if (values_.empty()) return;
  int n = static_cast<int>(values_.size());
  values_[static_cast<size_t>(pointer_)] = v;
  // Next index to write, which in a full ring is also the oldest sample: with 41 places the 42nd
  // value goes to index 0 and replaces the first.
  pointer_ = (pointer_ + 1) % n;
  length_ = std::min(length_ + 1, n);
  auto points = FlowMath::GraphPoints(values_, pointer_, length_, rect_.size(), min, max, straight);
  // The first point is the newest value. It is read before the points are moved into the line
  // below.
  if (auto* d = dot.Get(); d && !points.empty()) {
    d->gameObject()->SetActive(true);
    d->SetLocalPosition({points.front().x, points.front().y, 0});
  }
  if (auto* l = line.Get()) l->SetPoints(std::move(points));
}

void FlowGraph::RefreshLimit() {
  auto* f = fill.Get();
  if (!f || !f->rectTransform()) return;
  float frac = FlowMath::GraphFraction(limit_, min, max);
  // With a range of 0 to 1 and a limit of 0.25 the band covers the upper three quarters when
  // above, otherwise the lowest quarter.
  if (above_)
    f->rectTransform()->SetAnchors({0, frac}, {1, 1});
  else
    f->rectTransform()->SetAnchors({0, 0}, {1, frac});
}

void FlowGraph::SetColor(engine::Color c) {
  FlowControl::SetColor(c);
  // Build puts only the dot into `graphics`, so the line and the half-transparent band are
  // coloured here.
  if (auto* l = line.Get()) l->SetColor(c);
  if (auto* f = fill.Get()) f->SetColor(c.WithAlpha(0.5f));
}

void FlowAxis::Start() { StartRoutine(Demonstrate()); }

engine::Routine FlowAxis::Demonstrate() {
  for (;;) {
    co_await engine::WaitSeconds(0.2);
    for (int i = 0; i < static_cast<int>(axis.size()); ++i) SetAxis(i, engine::Random::Shared().Range(-1.0f, 1.0f));
  }
}

void FlowAxis::SetAxis(int index, float v) {
  if (index < 0) return;
  // Bars and markers are separate lists and may differ in length, so each is checked on its own.
  if (index < static_cast<int>(axis.size()))
    if (auto* bar = axis[static_cast<size_t>(index)].Get()) {
      // The smaller anchor has to come first, hence the two cases: 0.5 gives a bar from 0.5 to
      // 0.75, and -0.5 one from 0.25 to 0.5.
      if (v > 0)
        bar->SetAnchors({0.5f, 0}, {0.5f + v / 2, 1});
      else
        bar->SetAnchors({0.5f + v / 2, 0}, {0.5f, 1});
    }
  if (index < static_cast<int>(dots.size()))
    if (auto* d = dots[static_cast<size_t>(index)].Get()) d->SetAnchors({(v + 1) / 2, 0.5f}, {(v + 1) / 2, 0.5f});
}

FlowGraph* FlowGraph::Build(engine::GameObject* parent, const Def& def) {
  // A plain ground: the band's square corners sit on it whole.
  engine::Image* ground = kit::Panel(parent, {.name = def.name, .colour = kit::Palette::Field(), .sprite = "",
                                              .box = {.widthMm = def.widthMm, .heightMm = def.heightMm, .minWidthMm = def.widthMm,
                                                      .minHeightMm = def.heightMm, .flexibleWidth = def.grow ? 1.0f : -1.0f}});
  engine::GameObject* root = ground->gameObject();
  // The band's anchors mark the threshold; its edges sit on them.
  engine::Image* band = kit::Panel(root, {.name = "Band", .sprite = ""});
  band->raycastTarget = false;
  auto* line = kit::Node(root, "Line")->AddComponent<PolygonLine>();
  line->fill = false;
  line->loop = false;
  line->thickness = kit::Mm(root, 0.7f);
  line->raycastTarget = false;
  engine::Image* dot = kit::Picture(root, {.name = "Dot", .sprite = "circle",
                                           .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-1.2f, -1.2f},
                                                     .offsetMaxMm = {1.2f, 1.2f}}});
  // Hidden until AddValue has a first point to put it on.
  dot->gameObject()->SetActive(false);
  auto* graph = root->AddComponent<FlowGraph>();
  graph->line = line->ref<PolygonLine>();
  graph->fill = band->ref<engine::Graphic>();
  graph->dot = engine::RectOf(dot->gameObject())->ref<engine::RectTransform>();
  graph->graphics.emplace_back(dot);
  graph->min = def.min;
  graph->max = def.max;
  // One sample per 1.2 mm: a graph 50 mm wide holds 41.
  graph->step = kit::Mm(root, 1.2f);
  return graph;
}
