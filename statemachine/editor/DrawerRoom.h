#pragma once
// DrawerRoom : engine::Component. On the code screen, keeps the program in the room the screen
// leaves it. Beside the dock's open drawer: when the drawer opens the program glides until every
// state lies whole in the room right of it (zooming out, within the editor's limits, when the
// program is wider or taller than that room), and it keeps them there as states come, grow and
// push one another; a state the child puts under the drawer brings the program out again. When the
// drawer closes the view glides back to where it stood, unless the child moved or zoomed the
// program meanwhile. In sight after a push: the states a growing neighbour or an opening arrow moved
// (StateSpacing) glide into the workspace once they settle, and stay there until the child moves
// the program. It waits while a finger is down or the program glides for someone else (a run that
// follows its state). A tour frames the program itself and switches this off. Main thread.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/workspace/FitView.h"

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

  // Whether the program stands moved for the open drawer now (the view it goes back to).
  bool making() const { return before_.has_value(); }

protected:
  void Update() override;
  void OnDisable() override;

private:
  // Glides (and zooms) the program so every state lies whole beside the open drawer; false when they already do.
  bool Fit(engine::GameObject& content);
  // Glides the program so the kept states lie whole in the room; false when they already do.
  bool KeepInSight(engine::GameObject& content);
  void GiveBack(engine::GameObject& content);
  // The workspace beside the open drawer, less a margin (world units).
  engine::Rect Room() const;
  // The box of the kept states, or of all of them (world units); false when there are none.
  bool KeptBox(engine::Rect& box);
  bool ProgramBox(engine::Rect& box) const;
  bool AnyUnderDrawer() const;
  // The start flag's box (world units), when it shows; the workspace's whole area.
  std::optional<engine::Rect> FlagBox() const;
  engine::Rect Area() const;
  void Glide(engine::GameObject& content, workspace::View to);

  engine::Ref<Dock> dock_;
  engine::Ref<engine::RectTransform> drawer_;
  engine::Ref<engine::GameObject> content_;
  engine::Ref<StateSpacing> spacing_;
  bool open_ = false;     // the drawer was open in the last frame
  bool fitting_ = false;  // the whole program is kept beside the open drawer (until the child moves it)
  std::optional<workspace::View> before_;  // the view to give back when the drawer closes
  std::optional<workspace::View> placed_;  // where the program was last put (or found), here
  std::vector<engine::Ref<State>> kept_;   // states pushed since the child last moved the program
};
