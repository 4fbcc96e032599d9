#pragma once
// ButtonOpenLink : engine::Component. A button's web address, opened behind the parental gate.
#include <string>
#include <utility>

#include "engine/scene/Component.h"

namespace Zukiworks::Orrery {

class ButtonOpenLink : public engine::Component {
public:
  explicit ButtonOpenLink(std::string url = {}) : url(std::move(url)) {}
  std::string url;
  // Bound to the button: asks the gate, then opens `url`.
  void Open();

protected:
  // Awake: binds itself to the button on its object, when there is one.
  void Awake() override;
};

}  // namespace Zukiworks::Orrery
