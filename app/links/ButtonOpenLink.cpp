/*
 * Binds Open to the button at Awake; url is read at each tap, so a later change to it counts.
 */
#include "app/links/ButtonOpenLink.h"

#include "app/links/LinkAddresses.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/kit/Bind.h"

namespace Zukiworks::Orrery {

void ButtonOpenLink::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) kit::Bind(button->onClick, this, &ButtonOpenLink::Open);
}

void ButtonOpenLink::Open() { OpenGuarded(url); }

}  // namespace Zukiworks::Orrery
