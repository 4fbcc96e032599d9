/*
 * Keeps the two sections, their choice buttons and handover::codeSection in step. Awake applies
 * the stored section through Choose, the same path a tap takes, so the first showing follows the
 * same rules as later ones.
 */
#include "tutorials/tours/CodePageSections.h"

#include <string>

#include "handover/Handover.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

void CodePageSections::Awake() {
  kit::CheckRequired(*this);
  Choose(handover::codeSection);
}

void CodePageSections::Choose(int section) {
  if (section != handover::kStateMachineSection && section != handover::kBlocksSection) return;
  chosen_ = section;
  handover::codeSection = section;
  // The section number doubles as the index into view_, so the views have to be handed over in the
  // order of the handover constants.
  for (int i = 0; i < static_cast<int>(view_.size()); ++i) {
    const CodePageSectionView& v = view_[static_cast<std::size_t>(i)];
    const kit::Role role = i == section ? kit::Role::Secondary : kit::Role::Quiet;
    if (engine::GameObject* s = v.section.Get()) s->SetActive(i == section);
    if (engine::Image* b = v.background.Get()) b->SetColor(kit::RoleColour(role));
    if (engine::Text* t = v.label.Get()) t->SetColor(kit::RoleInk(role));
  }
}

void CodePageSections::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  for (std::size_t i = 0; i < view_.size(); ++i) {
    const std::string n = "CodePageSections[" + std::to_string(i) + "].";
    kit::Need(out, n + "section", view_[i].section);
    kit::Need(out, n + "background", view_[i].background);
    kit::Need(out, n + "label", view_[i].label);
  }
}
