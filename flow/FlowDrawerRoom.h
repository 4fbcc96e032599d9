#pragma once
// FlowDrawerRoom : engine::Component, on the flow screen's workspace. The dock's open rows cover
// the lower part of the workspace: while they are open the drawing glides up, with them, until no
// node lies under them (never so far that the top node leaves the workspace), and glides back
// down as they close, unless the child moved or zoomed the drawing meanwhile. It waits while a
// finger is down. Main thread.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace flow {

class FlowDock;
class FlowWorkspace;

class FlowDrawerRoom : public engine::Component {
public:
  // How much of the way left the drawing covers in a second (about the rows' own slide).
  static constexpr float kGlideRate = 12;

  FlowDrawerRoom(engine::Ref<FlowWorkspace> workspace, engine::Ref<FlowDock> dock)
      : workspace_(std::move(workspace)), dock_(std::move(dock)) {}

  // How far (screen pixels) the drawing stands lifted for the open rows now.
  float given() const { return given_; }

protected:
  void Update() override;

private:
  // Screen pixels the drawing should rise now (negative: come down), before the glide's share.
  float Wanted(const FlowWorkspace& workspace, const FlowDock& dock) const;

  engine::Ref<FlowWorkspace> workspace_;
  engine::Ref<FlowDock> dock_;
  float given_ = 0;
  std::optional<engine::Vector3> placed_;  // where the drawing's view was left by the last glide
};

}  // namespace flow
