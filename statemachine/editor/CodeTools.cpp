/*
 * Turns one tool choice into three mode flags that live in three classes, and reads the choice
 * back from them.
 */
#include "statemachine/editor/CodeTools.h"

#include "engine/core/StaticState.h"
#include "statemachine/editor/LoopCreator.h"
#include "statemachine/editor/StateTools.h"
#include "statemachine/editor/TransitionCreator.h"

namespace CodeTools {

namespace {
const engine::StaticState::Registrar kRegistered("code.tools", [] { EraserTool::eraseMode = false; });
}  // namespace

void Choose(Tool tool) {
  TransitionCreator::createMode = tool == Tool::Connect;
  LoopCreator::createMode = tool == Tool::Loop;
  EraserTool::eraseMode = tool == Tool::Eraser;
  // Comes after the three flags are written, so it works from the final choice.
  ToolSurfaces::Apply();
}

Tool Current() {
  if (TransitionCreator::createMode) return Tool::Connect;
  if (LoopCreator::createMode) return Tool::Loop;
  if (EraserTool::eraseMode) return Tool::Eraser;
  return Tool::None;
}

}  // namespace CodeTools
