#pragma once
// The gate's dialog on a screen's dialog layer (kit::DialogLayer), hidden until ParentalGate::ShowGate.
#include "app/links/ParentalGate.h"
#include "engine/scene/GameObject.h"

namespace Zukiworks::Orrery {

struct GateDialogDef {
  int digits = 2;  // boxes for the answer; two suit every question
};

ParentalGate* BuildGateDialog(engine::GameObject* dialogLayer, const GateDialogDef& def = {});

}  // namespace Zukiworks::Orrery
