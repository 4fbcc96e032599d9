/*
 * Small components that write to labels, icons, graphics and positions. ObjectStyle acts only when
 * SetStyle is called; the others fetch what they need in Start and then work in each Update.
 */
#include "ui/drawing/StyleComponents.h"

#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/drawing/ShapeMath.h"

void ObjectStyle::SetStyle(int style) {
  // Written before the sign test: style -1 still sets the label, ending in 0, but leaves icon and
  // number alone.
  if (auto* l = label.Get()) l->SetText(name + " " + std::to_string(style + 1));
  if (style < 0) return;
  int n = static_cast<int>(icons.size());
  if (style < n) {
    if (auto* t = number.Get()) t->SetText("");
    if (auto* i = icon.Get()) {
      i->SetSprite(icons[static_cast<size_t>(style)]);
      i->SetNativeSize();
      i->gameObject()->SetActive(true);
    }
    return;
  }
  // With three icons, style 3 shows the number 1 and style 4 shows 2.
  if (auto* t = number.Get()) t->SetText(std::to_string(style - n + 1));
  if (auto* i = icon.Get()) {
    if (defaultIcon) {
      i->SetSprite(defaultIcon);
      i->SetNativeSize();
    } else {
      i->gameObject()->SetActive(false);
    }
  }
}

void NoActions::Start() { graphic_ = gameObject()->GetComponent<engine::Graphic>(); }

void NoActions::Update() {
  auto* g = graphic_.Get();
  auto* parent = gameObject()->parent();
  if (!g || !parent) return;
  bool any = false;
  for (int i = 0; i < parent->childCount(); ++i) {
    auto* c = parent->child(i);
    if (c != gameObject() && c->activeSelf()) any = true;
  }
  // Only the graphic is switched, so the object itself stays active.
  g->SetEnabled(!any);
}

void PatternBackground::Start() {
  if (auto* image = gameObject()->GetComponent<engine::Image>(); image && image->sprite())
    size = {image->sprite()->rect.width / 2, image->sprite()->rect.height / 2};
}

void PatternBackground::Update() {
  auto* parent = gameObject()->parent();
  if (!parent) return;
  engine::Vector3 p = parent->transform().localPosition();
  engine::Vector3 s = parent->transform().localScale();
  engine::Vector3 own = transform().localPosition();
  // With the parent at 250, scale 1 and size 100, own x goes from 0 to -200, which puts the
  // pattern at 50.
  own.x = ShapeMath::WrapPattern(p.x, s.x, own.x, size.x);
  own.y = ShapeMath::WrapPattern(p.y, s.y, own.y, size.y);
  transform().SetLocalPosition(own);
}

void FPS::Start() {
  if (!text) text = gameObject()->GetComponent<engine::Text>();
}

void FPS::Update() {
  float dt = engine::Time::DeltaTime();
  if (!(dt > 0)) return;  // a paused frame has no rate
  // The buffer starts with zeros, so at a steady 60 the first frame shows 2 and the thirtieth 60.
  buffer_[static_cast<size_t>(pointer_)] = 1 / dt;
  pointer_ = (pointer_ + 1) % static_cast<int>(buffer_.size());
  float sum = 0;
  for (float v : buffer_) sum += v;
  if (auto* t = text.Get()) t->SetText(std::to_string(engine::RoundToInt<long long>(sum / static_cast<float>(buffer_.size()))));
}
