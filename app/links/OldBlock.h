#pragma once
// OldBlock : engine::Component. The mail that asks for an older main block to be exchanged at the
// discounted price, in German on a German device and in English elsewhere.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Zukiworks::Orrery {

class OldBlock : public engine::Component {
public:
  // Bound to the hub's offer: asks the gate, then opens the draft to the support mailbox.
  void GetDiscount();
  // The draft's subject and body for the device's language.
  static std::string Subject();
  static std::string Body();
  static std::string MyEscapeURL(std::string_view s);
};

}  // namespace Zukiworks::Orrery
