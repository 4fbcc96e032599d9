#pragma once
// What every flow of the account pop-up shares: its navigation and its Profile, found above its
// object, and its states, each a list of objects ending with the flow's shared frame.
#include <initializer_list>
#include <memory>

#include "account/Navigation.h"
#include "account/Profile.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace Zukiworks::User {

class FlowBase : public engine::Component {
protected:
  Navigation* navigation() { return Navigation::Above(gameObject()); }
  Profile* profile() { return Profile::Of(gameObject()); }
  void Push(const NavigationCommandPtr& command) {
    if (auto* n = navigation()) n->Push(command);
  }
  void Pop() {
    if (auto* n = navigation()) n->Pop();
  }
  void PopAll() {
    if (auto* n = navigation()) n->PopAll();
  }
  // The "No internet" screen, only while this flow is on screen: a reply that arrives after the
  // child closed the pop-up or moved on opens nothing over another screen.
  void NoInternet() {
    if (!gameObject()->activeInHierarchy()) {
      engine::Log::Info("Account reply dropped: its screen is no longer shown");
      return;
    }
    if (auto* p = profile()) p->PushNoInternet();
  }
  // A state over `screens` followed by `common`.
  static NavigationCommandPtr State(std::initializer_list<engine::Ref<engine::GameObject>> screens,
                                    const engine::Ref<engine::GameObject>& common) {
    std::vector<engine::Ref<engine::GameObject>> objects(screens);
    objects.push_back(common);
    return std::make_shared<SceneObjectNavigationCommand>(std::move(objects));
  }
};

}  // namespace Zukiworks::User
