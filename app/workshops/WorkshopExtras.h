#pragma once
// WorkshopExtras : engine::Component — what a built-in workshop adds to the editor screen that
// opens it (handover::workshop names it): a hint at the editor's start control ("Start")
// and, for the "Light Roller" workshop, its rules panel. Nothing for a normal project or tutorial.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class WorkshopExtras : public engine::Component {
public:
  static constexpr std::string_view RollerWorkshop = "Light Roller";
  engine::Ref<engine::GameObject> rollerGameRules;  // hidden until the roller workshop is open

protected:
  // Start: the editor screen is built, its start control among the screen's objects.
  void Start() override;
};

namespace workshops {

// The editors call this while building their screen: adds the rules panel (hidden) under
// `editorRoot` and the WorkshopExtras that shows what the open workshop needs when the screen starts.
WorkshopExtras* AddWorkshopExtras(engine::GameObject* editorRoot);

}  // namespace workshops
