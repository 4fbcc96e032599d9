/*
 * Stores one colour and passes it to each graphic still present.
 */
#include "ui/flow/ColorInheritor.h"

void ColorInheritor::SetColor(engine::Color c) {
  color_ = c;
  for (const auto& g : graphics)
    if (auto* graphic = g.Get()) graphic->SetColor(c);
}
