#pragma once
// What a finished block holds, described as text, so kinds are checked against one table.
#include <string>

#include "blocks/catalogue/ScratchBuilder.h"
#include "blocks/elements/ScratchAnimation.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/elements/ScratchSlots.h"
#include "engine/core/Numeric.h"
#include "engine/ui/InputField.h"

namespace blocks_test {

// Each named part in order: "index(6)" a drop-down of 6 entries; "speed=100[0,100]" a number
// field (value, range; "h" when it shows blank); "cond?" a boolean slot; "rev~" a toggle;
// "text'160" a text field and its limit; "matrix#8" a picture of 8x8; "anim*" an animation;
// anything else by its id.
inline std::string DescribeParts(const ScratchElement& block) {
  std::string out;
  for (const auto& [id, part] : block.Elements()) {
    if (!part) continue;
    std::string d = id;
    if (auto* pop = part->gameObject()->GetComponent<ScratchPopdown>()) {
      d += "(" + std::to_string(pop->values().size()) + ")";
    } else if (auto* pad = part->gameObject()->GetComponent<ScratchNumpad>()) {
      d += "=" + engine::FormatFloat(pad->Value()) + "[" + engine::FormatFloat(pad->min) + "," +
           engine::FormatFloat(pad->max) + "]" + (pad->hide ? "h" : "");
    } else if (part->elementType == "field boolean") {
      d += "?";
    } else if (part->elementType == "field toggle") {
      d += "~";
    } else if (auto* field = part->gameObject()->GetComponentInChildren<engine::InputField>(true)) {
      d += "'" + std::to_string(field->characterLimit);
    } else if (auto* m = part->gameObject()->GetComponent<ScratchMatrix>()) {
      d += "#" + std::to_string(m->Size());
    } else if (part->gameObject()->GetComponent<ScratchAnimation>()) {
      d += "*";
    }
    out += (out.empty() ? "" : " ") + d;
  }
  return out;
}

}  // namespace blocks_test
