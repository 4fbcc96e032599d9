#pragma once
// FlowMatrix : FlowControl. The flow control that carries the large LED painter.
#include "engine/scene/Ref.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/matrix/LedScreenCode.h"

class FlowMatrix : public FlowControl {
public:
  engine::Ref<LedScreenCode> ledScreen;
};
