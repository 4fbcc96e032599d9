#pragma once
// Pieces the update dialogs' templates share.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

namespace firmware {

// A text field of tap height that grows along its row; `hintKey` (optional) labels it on its left.
engine::InputField* FirmwareField(engine::GameObject* parent, const std::string& name, const std::string& hintKey, bool password);

}  // namespace firmware
