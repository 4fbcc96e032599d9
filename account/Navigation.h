#pragma once
// The account pop-up's screen states and their stack. Each state shows and hides a fixed list of
// objects; Navigation keeps the stack, so Back returns to the state below and PopAll closes the
// pop-up.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Zukiworks::User {

// One screen state.
class NavigationCommand {
public:
  virtual ~NavigationCommand() = default;
  virtual void Hide() = 0;
  virtual void Show() = 0;
};
using NavigationCommandPtr = std::shared_ptr<NavigationCommand>;

// Shows its objects by activating them in order, hides them by deactivating them in order. A
// flow's states end with the flow's shared frame, so a step change hides and shows it again in
// one call and it stays on screen. Objects that are gone are skipped.
class SceneObjectNavigationCommand : public NavigationCommand {
public:
  explicit SceneObjectNavigationCommand(std::vector<engine::Ref<engine::GameObject>> gameObjects)
      : gameObjects_(std::move(gameObjects)) {}
  void Hide() override;
  void Show() override;
  const std::vector<engine::Ref<engine::GameObject>>& gameObjects() const { return gameObjects_; }

private:
  std::vector<engine::Ref<engine::GameObject>> gameObjects_;
};

// A state given by two callbacks.
class DefaultNavigationCommand : public NavigationCommand {
public:
  DefaultNavigationCommand(std::function<void()> hide, std::function<void()> show)
      : hide_(std::move(hide)), show_(std::move(show)) {}
  void Hide() override {
    if (hide_) hide_();
  }
  void Show() override {
    if (show_) show_();
  }

private:
  std::function<void()> hide_, show_;
};

// Navigation : engine::Component. The stack of screen states of one pop-up.
class Navigation : public engine::Component {
public:
  // Hides the top (when there is one), pushes and shows `command`.
  void Push(NavigationCommandPtr command);
  // Pops and hides the top, then shows the new top. An empty stack stays empty.
  void Pop();
  // Hides only the top (the states below were hidden when they were covered) and empties the stack.
  void PopAll();

  bool empty() const { return commands_.empty(); }
  std::size_t size() const { return commands_.size(); }
  const NavigationCommand* top() const { return commands_.empty() ? nullptr : commands_.back().get(); }

  // Raised after every change with whether the stack is now empty.
  engine::Event<bool> changed;

  // The first Navigation on `object` or its ancestors; null when none.
  static Navigation* Above(engine::GameObject* object);

private:
  std::vector<NavigationCommandPtr> commands_;
};

}  // namespace Zukiworks::User
