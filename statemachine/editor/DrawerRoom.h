#pragma once
// DrawerRoom : engine::Component. On the code screen, keeps the program in the room the screen
// leaves it. Clear of the dock's open drawer: when the drawer opens over a state (or a state lands
// under it) the program glides right until none lies under it, and when the drawer closes the
// program glides back, unless the child moved it meanwhile. In sight after a push: the states a
// growing neighbour or an opening arrow moved (StateSpacing) glide into the workspace beside the
// drawer once they settle, and stay there until the child moves the program. It waits while a
// finger is down or the program glides for someone else (a run that follows its state). A tour
// frames the program itself and switches this off. Main thread.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class Dock;
class State;
class StateSpacing;

class DrawerRoom : public engine::Component {
public:
  // How long the program takes to make room (the drawer's own slide).
  static constexpr double kGlideSeconds = 0.2;

  // `drawer`: the area the open drawer covers; `content`: what moves (the states inside it).
  DrawerRoom(engine::Ref<Dock> dock, engine::Ref<engine::RectTransform> drawer, engine::Ref<engine::GameObject> content)
      : dock_(std::move(dock)), drawer_(std::move(drawer)), content_(std::move(content)) {}

  // How far (world units) the program stands moved for the open drawer now.
  float given() const { return given_; }

protected:
  void Update() override;
  void OnDisable() override;

private:
  void MakeRoom(engine::GameObject& content);
  void GiveBack(engine::GameObject& content);
  // Glides the program so the kept states lie whole in the room; false when they already do.
  bool KeepInSight(engine::GameObject& content);
  // The workspace beside the open drawer, less a margin (world units).
  engine::Rect Room() const;
  // The box of the kept states (world units); false when none is left.
  bool KeptBox(engine::Rect& box);
  void Glide(engine::GameObject& content, engine::Vector3 to);

  engine::Ref<Dock> dock_;
  engine::Ref<engine::RectTransform> drawer_;
  engine::Ref<engine::GameObject> content_;
  engine::Ref<StateSpacing> spacing_;
  float given_ = 0;
  std::optional<engine::Vector3> placed_;  // where the program was last put, here
  std::vector<engine::Ref<State>> kept_;   // states pushed since the child last moved the program
};
