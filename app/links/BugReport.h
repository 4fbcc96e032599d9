#pragma once
// BugReport : engine::Component. The bug-report mail: app, version, the robot's firmware and the
// device, then "Bug: " for the user's words.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Zukiworks::Orrery {

class BugReport : public engine::Component {
public:
  // Bound to a control: asks the gate, then opens the draft to the bug-report mailbox.
  void Report();
  // The draft's body, lines ended by CR LF; the firmware is "N/A" while no robot was connected in this run.
  static std::string Body();
  static std::string MyEscapeURL(std::string_view s);
};

}  // namespace Zukiworks::Orrery
