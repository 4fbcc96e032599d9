/*
 * Tints the graphic on the component's own object once, at start, with the palette colour of its
 * item.
 */
#include "ui/flow/ColorParent.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

engine::Color ColorDictionary::ColorOf(Item item) {
  switch (item) {
    case Item::BackgroundLightBlue: return engine::Color::White();
  }
  return engine::Color::White();
}

void ColorDictionary::Start() {
  if (auto* g = gameObject()->GetComponent<engine::Graphic>()) g->SetColor(ColorOf(color));
}
