#pragma once
// CodePageSections : engine::Component. The two-way choice at the top of the hub's code page: a
// tap on "State machine" or "Blocks" shows that section and hides the other, marks the chosen
// button and keeps the choice in handover::codeSection, which the page shows when it is built.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

struct CodePageSectionView {
  engine::Ref<engine::GameObject> section;
  engine::Ref<engine::Image> background;  // the choice button's
  engine::Ref<engine::Text> label;
};

class CodePageSections : public engine::Component, public kit::IRequiredHandles {
public:
  explicit CodePageSections(std::array<CodePageSectionView, 2> view) : view_(std::move(view)) {}

  // handover::kStateMachineSection or handover::kBlocksSection; others are ignored.
  void Choose(int section);
  int chosen() const { return chosen_; }

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;

private:
  std::array<CodePageSectionView, 2> view_;
  int chosen_ = 0;
};
