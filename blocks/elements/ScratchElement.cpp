/*
 * Registers a block's parts by name and row, and tells whether an object lies in a held block.
 */
#include "blocks/elements/ScratchElement.h"

#include "ui/flow/ColorInheritor.h"
#include "ui/flow/ColorParent.h"

void ScratchElement::AddElement(const std::string& name, ScratchElement* elem, int index) {
  if (elem == nullptr) return;
  if (!name.empty()) {
    bool replaced = false;
    // A name already in use gets the new part in its old position, so names stay unique.
    for (auto& [n, part] : elements_)
      if (n == name) {
        part = engine::Ref<ScratchElement>(elem);
        replaced = true;
      }
    if (!replaced) elements_.emplace_back(name, engine::Ref<ScratchElement>(elem));
  }
  // An index outside the rows leaves the part under its present parent.
  if (index >= 0 && index < static_cast<int>(content.size()))
    if (engine::GameObject* row = content[static_cast<std::size_t>(index)].Get()) elem->gameObject()->SetParent(row, false);
  if (auto* inheritor = elem->GetComponent<ColorInheritor>())
    if (auto* parent = GetComponent<ColorParent>()) inheritor->SetColor(parent->color());
  if (!first_) first_ = engine::Ref<ScratchElement>(elem);
  last_ = engine::Ref<ScratchElement>(elem);
}

bool ScratchElement::Held(const engine::GameObject& o) {
  for (const engine::GameObject* at = &o; at; at = at->parent())
    if (const auto* e = at->GetComponent<ScratchElement>(); e && !e->content.empty()) return e->holds_ > 0;
  return false;
}
