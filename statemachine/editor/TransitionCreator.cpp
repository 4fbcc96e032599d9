/*
 * Draws a chain of arrows in one stroke. Begin makes an arrow with no target; Reach fixes it on
 * the state under the finger, or destroys it as a double, and starts the next one there; Release
 * settles the last arrow and empties the hand. Ends go through TargetFor, which swaps a loop's
 * member for the loop.
 */
#include "statemachine/editor/TransitionCreator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramCompiler.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"

namespace {

State* Outer(State* s) {
  LoopStateContainer* loop = ProgramCompiler::LoopOf(s);
  return loop ? loop->GetComponent<State>() : s;
}

// Another arrow from the same source already ends at `to`.
bool Doubled(const Transition* arrow, const State* to) {
  for (Transition* t : to->ins())
    if (t != arrow && t->from() == arrow->from()) return true;
  return false;
}

}  // namespace

Transition* TransitionCreator::InHand(const engine::GameObject* onScreen) {
  CodeSession* s = CodeSession::Of(onScreen);
  return s ? s->connect().transition() : nullptr;
}

State* TransitionCreator::TargetFor(const State* from, State* candidate) {
  if (!from || !candidate) return nullptr;
  State* target = Outer(candidate);
  // The second test covers a start inside a loop: with `from` in loop L and the finger over
  // another member of L, `target` is L, which equals Outer(from), so no arrow results.
  if (target == from || target == Outer(const_cast<State*>(from))) return nullptr;
  return target;
}

void TransitionCreator::StartFrom(State* from) {
  current_ = engine::Ref<State>(from);
  StateContainer* workspace = into_.Get();
  // Without a workspace the hand stays empty, and Reach then returns false at its first check.
  drawing_ = workspace ? engine::Ref<Transition>(CodeTiles::MakeArrow(workspace->container(), from, nullptr, false)) : engine::Ref<Transition>();
}

void TransitionCreator::Begin(State* from, StateContainer& workspace) {
  into_ = engine::Ref<StateContainer>(&workspace);
  StartFrom(Outer(from));
}

bool TransitionCreator::Reach(State* candidate) {
  Transition* arrow = drawing_.Get();
  if (!arrow) return false;
  State* target = TargetFor(current_.Get(), candidate);
  if (!target) return false;
  bool fixed = false;
  if (Doubled(arrow, target)) {
    // A double ends only this arrow, not the stroke: with A → B already there, a stroke over A, B
    // and C adds just B → C, and the call at B returns false.
    engine::Destroy(arrow->gameObject());
  } else {
    arrow->SetTo(target);
    CodeSession::Changed(arrow);
    fixed = true;
  }
  StartFrom(target);
  return fixed;
}

void TransitionCreator::Release(State* candidate) {
  Transition* arrow = drawing_.Get();
  if (arrow) {
    State* target = TargetFor(current_.Get(), candidate);
    if (!target || Doubled(arrow, target))
      engine::Destroy(arrow->gameObject());  // no loose ends, no doubled arrows
    else
      arrow->SetTo(target);
  }
  drawing_ = {};
  current_ = {};
}

