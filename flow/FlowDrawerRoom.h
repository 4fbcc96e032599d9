#pragma once
// FlowDrawerRoom : engine::Component, on the flow screen's workspace. The dock's open rows cover
// the lower part of the workspace: while they are open the drawing glides up, with them, until no
// node lies under them, and zooms out (within the editor's limits) when the nodes are taller than
// the room above the rows; never so far that the top node leaves the workspace. As the rows close
// the view glides back to where it stood, unless the child moved or zoomed the drawing meanwhile
// (then the drawing still rises clear of the rows, at the child's zoom, and comes back to the
// child's place). It waits while a finger is down. Main thread.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/workspace/FitView.h"

namespace flow {

class FlowDock;
class FlowWorkspace;

class FlowDrawerRoom : public engine::Component {
public:
  // How much of the way left the drawing covers in a second (about the rows' own slide).
  static constexpr float kGlideRate = 12;

  FlowDrawerRoom(engine::Ref<FlowWorkspace> workspace, engine::Ref<FlowDock> dock)
      : workspace_(std::move(workspace)), dock_(std::move(dock)) {}

  // Whether the drawing stands moved for the open rows now (the view it goes back to).
  bool making() const { return before_.has_value(); }

protected:
  void Update() override;

private:
  // The view the drawing should glide to now; none when it stays.
  std::optional<workspace::View> Wanted(const FlowWorkspace& workspace, const FlowDock& dock, workspace::View now) const;

  engine::Ref<FlowWorkspace> workspace_;
  engine::Ref<FlowDock> dock_;
  bool open_ = false;                      // the rows were open in the last frame
  bool mayZoom_ = false;                   // the rows opened since the child last moved or zoomed the drawing
  std::optional<workspace::View> before_;  // the view to give back as the rows close
  std::optional<workspace::View> placed_;  // where the last glide left the view
};

}  // namespace flow
