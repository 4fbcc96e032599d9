/*
 * Turns one press, drag and release into a series of Connect calls on the program. Begin sets the
 * state and the line, Over moves the tip and passes the stroke from state to state, and Refresh
 * redraws between those two. End makes a last Over before Cancel resets everything.
 */
#include "flow/FlowTransitionCreator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowDrawing.h"
#include "flow/FlowProgram.h"
#include "ui/drawing/PolygonLine.h"
#include "ui/kit/Build.h"

namespace flow {

FlowState* FlowTransitionCreator::From(const FlowProgram& program) const {
  return from_ != 0 ? program.StateWithSerial(from_) : nullptr;
}

bool FlowTransitionCreator::Begin(FlowProgram& program, engine::Vector2 local, engine::GameObject& container) {
  // Runs before the lookup, so a press that hits no state still clears an earlier stroke and its
  // line.
  Cancel();
  FlowState* from = program.StateAt(local);
  if (!from) return false;
  from_ = from->serial;
  tip_ = local;
  engine::GameObject* line = ArrowLine(&container, "Drawing arrow", kit::Palette::Green());
  auto* r = dynamic_cast<engine::RectTransform*>(&line->transform());
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetSizeDelta({0, 0});
  line_ = line->ref();
  return true;
}

bool FlowTransitionCreator::Over(FlowProgram& program, engine::Vector2 local) {
  tip_ = local;
  FlowState* from = From(program);
  FlowState* over = program.StateAt(local);
  if (!from || !over || over == from) return false;
  // Passing over a state draws the arrow into it (when allowed) and goes on from there.
  const bool drawn = program.Connect(from, over) != nullptr;
  // Moves on even when Connect returned null: if A to B exists already, a drag over A, B and C
  // still draws B to C.
  from_ = over->serial;
  return drawn;
}

bool FlowTransitionCreator::End(FlowProgram& program, std::optional<engine::Vector2> local) {
  const bool drawn = local && Over(program, *local);
  Cancel();
  return drawn;
}

void FlowTransitionCreator::Cancel() {
  if (engine::GameObject* line = line_.Get()) engine::Destroy(line);
  line_ = {};
  from_ = 0;
}

void FlowTransitionCreator::Refresh(const FlowProgram& program) {
  engine::GameObject* line = line_.Get();
  auto* poly = line ? line->GetComponent<PolygonLine>() : nullptr;
  if (const FlowState* from = From(program); poly && from) poly->SetPoints({from->position, tip_});
}

}  // namespace flow
