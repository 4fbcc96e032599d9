/*
 * Keeps a colour swatch in step with three number fields and their slots. Start finds them by id
 * in the enclosing block and subscribes to their changes, each of which leads to Refresh. The
 * fields hold the colour itself; nothing is cached here, so color reads them anew and SetColor
 * writes to them.
 */
#include "blocks/elements/ScratchColor.h"

#include <algorithm>

#include "blocks/elements/ScratchElement.h"
#include "blocks/elements/ScratchFieldWindow.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "blocks/elements/ScratchSession.h"

void ScratchColor::Start() {
  engine::GameObject* parent = gameObject()->parent();
  ScratchElement* block = parent ? parent->GetComponentInParent<ScratchElement>(true) : nullptr;
  if (!block) return;
  const std::array<const std::string*, 3> ids{&red, &green, &blue};
  // The callback holds a reference instead of `this`, so it does nothing once the swatch is gone.
  engine::Ref<ScratchColor> self = ref<ScratchColor>();
  auto refresh = [self](auto&&...) {
    if (ScratchColor* c = self.Get()) c->Refresh();
  };
  for (std::size_t i = 0; i < 3; ++i) {
    if (auto* pad = block->GetElement<ScratchNumpad>(*ids[i])) {
      fields_[i] = pad->ref<ScratchNumpad>();
      subscriptions_[i] = pad->onValueChanged.Subscribe(refresh);
    }
    if (auto* slot = block->GetElement<ScratchVariableConnector>(*ids[i])) {
      connectors_[i] = slot->ref<ScratchVariableConnector>();
      // Entries 0 to 2 belong to the fields and 3 to 5 to the slots; green uses 1 and 4.
      subscriptions_[3 + i] = slot->onConnectorChanged.Subscribe(refresh);
    }
  }
  Refresh();
}

engine::Color ScratchColor::color() const {
  std::array<float, 3> c{};
  for (std::size_t i = 0; i < 3; ++i)
    if (ScratchNumpad* pad = fields_[i].Get()) c[i] = pad->Value() / 255;
  return {c[0], c[1], c[2], 1};
}

void ScratchColor::SetColor(engine::Color c) {
  const std::array<float, 3> channels{c.r, c.g, c.b};
  // A channel of 0.5 gives 127.5, which is stored as 128.
  for (std::size_t i = 0; i < 3; ++i)
    if (ScratchNumpad* pad = fields_[i].Get()) pad->SetValue(engine::RoundHalfEven(channels[i] * 255));
  Refresh();
}

bool ScratchColor::HoldsReporter() const {
  return std::any_of(connectors_.begin(), connectors_.end(), [](const auto& c) { return c && c.Get()->variable() != nullptr; });
}

void ScratchColor::Refresh() {
  engine::Image* swatch = image.Get();
  if (!swatch) return;
  if (HoldsReporter()) {
    swatch->SetColor(engine::Color::Black());
    return;
  }
  // A field may hold any number; the swatch shows it within 0 to 255.
  engine::Color c = color();
  // A field of 300 gives about 1.18 and is shown as 1; a negative one is shown as 0.
  swatch->SetColor({std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1});
}

void ScratchColor::OnPointerClick(engine::PointerEventData&) {
  if (HoldsReporter()) return;
  if (ScratchSession* s = ScratchSession::Of(this); s && s->openColor) s->openColor(*this, ScratchFieldWindow::PlaceFor(*this));
}
