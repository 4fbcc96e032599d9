/*
 * Keeps a stack of screen states of which the top one is shown. Push and Pop hide the old top
 * before they show the new one, so objects shared by both states end up active. Listeners hear of
 * a change after the stack and the objects are settled.
 */
#include "account/Navigation.h"

#include "engine/core/Log.h"

namespace Zukiworks::User {

void SceneObjectNavigationCommand::Hide() {
  for (const auto& object : gameObjects_)
    if (auto* o = object.Get()) o->SetActive(false);
}

void SceneObjectNavigationCommand::Show() {
  for (const auto& object : gameObjects_)
    if (auto* o = object.Get()) o->SetActive(true);
}

// The command must not be null: it is shown at once.
void Navigation::Push(NavigationCommandPtr command) {
  if (!commands_.empty()) commands_.back()->Hide();
  commands_.push_back(std::move(command));
  commands_.back()->Show();
  changed.Raise(false);
}

void Navigation::Pop() {
  if (commands_.empty()) {
    // The screens only pop what they pushed; a stray back press is harmless.
    engine::Log::Warning("Navigation: Pop on an empty stack");
    return;
  }
  // Moved out first, so the command stays alive for Hide after it has left the stack.
  auto top = std::move(commands_.back());
  commands_.pop_back();
  top->Hide();
  if (!commands_.empty()) commands_.back()->Show();
  changed.Raise(commands_.empty());
}

void Navigation::PopAll() {
  if (!commands_.empty()) commands_.back()->Hide();
  commands_.clear();
  // Raised even if the stack was already empty, unlike in Pop.
  changed.Raise(true);
}

Navigation* Navigation::Above(engine::GameObject* object) {
  return object ? object->GetComponentInParent<Navigation>(true) : nullptr;
}

}  // namespace Zukiworks::User
