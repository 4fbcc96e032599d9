#pragma once
// ShareCodePlate: where a card's pop-up shows its share code: a light plate captioned "Share
// code" with the code under the caption, or "Error!" with why under it. Its height is fixed, so
// no outcome moves what stands below it; the code takes the reason's room while there is none.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Zukiworks::Orrery {

struct ShareCodePlateView {
  engine::Ref<engine::GameObject> plate;  // the whole plate: a card that offers no sharing hides it
  engine::Ref<engine::Text> code;         // the code, "Error!" or nothing yet
  engine::Ref<engine::Text> reason;       // inactive until a share fails
};

// Builds the plate as the next child of `parent`'s group, `widthMm` at least.
ShareCodePlateView ShareCodePlate(engine::GameObject* parent, float minWidthMm);

}  // namespace Zukiworks::Orrery
