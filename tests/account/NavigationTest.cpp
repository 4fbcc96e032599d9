// The account pop-up's stack of screen states.
#include "account/Navigation.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace accounttest {
namespace {

using Zukiworks::User::Navigation;
using Zukiworks::User::SceneObjectNavigationCommand;

// Counts how often its object was switched on and off.
class Switches : public engine::Component {
public:
  // Screen switches its object off after adding this component, so tests compare with a count
  // taken beforehand, not with zero.
  int enables = 0, disables = 0;

protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class NavigationTest : public ::testing::Test {
protected:
  // Starts switched off, so a screen found active later was shown by the navigation.
  engine::GameObject* Screen(const char* name) {
    auto* o = engine::GameObject::Create(name);
    o->AddComponent<Switches>();
    o->SetActive(false);
    return o;
  }
  // Holds Refs instead of plain pointers, which lets a state outlive its objects.
  static std::shared_ptr<SceneObjectNavigationCommand> State(std::vector<engine::GameObject*> objects) {
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (auto* o : objects) refs.push_back(o->ref());
    return std::make_shared<SceneObjectNavigationCommand>(refs);
  }
  Navigation* navigation = engine::GameObject::Create("Popup")->AddComponent<Navigation>();
  engine::GameObject *a = Screen("A"), *b = Screen("B"), *common = Screen("Common");
};

TEST_F(NavigationTest, PopShowsTheStateBelowThenNothing) {
  navigation->Push(State({a}));
  navigation->Push(State({b}));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  navigation->Pop();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  navigation->Pop();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(navigation->empty());

  // Capturing starts after the two valid pops, so the message can only come from the third.
  engine::LogCapture log;
  navigation->Pop();  // a stray back press changes nothing
  EXPECT_TRUE(log.Contains("Navigation: Pop on an empty stack"));
}

TEST_F(NavigationTest, PopAllHidesOnlyTheTop) {
  navigation->Push(State({a}));
  navigation->Push(State({b}));
  // Taken after the second push has already hidden A. Popping state by state would show A and hide
  // it again, raising this count by one.
  const int aDisables = a->GetComponent<Switches>()->disables;
  navigation->PopAll();
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(a->GetComponent<Switches>()->disables, aDisables);  // hidden once, when it was covered
  EXPECT_TRUE(navigation->empty());
}

TEST_F(NavigationTest, SharedFrameStaysShownAcrossStepsOfAFlow) {
  const int before = common->GetComponent<Switches>()->enables;
  navigation->Push(State({a, common}));
  navigation->Push(State({b, common}));
  EXPECT_TRUE(common->activeSelf());
  // The first push gives one enable and the second another, as the covered state is hidden before
  // the new one is shown. In the opposite order the shared frame would end up hidden.
  EXPECT_EQ(common->GetComponent<Switches>()->enables, before + 2);  // off and on again within the second push
  bool emptied = false;
  // Subscribed after the pushes, so only PopAll can set the flag.
  auto sub = navigation->changed.Subscribe([&](bool empty) { emptied = empty; });
  navigation->PopAll();
  EXPECT_FALSE(common->activeSelf());
  EXPECT_TRUE(emptied);
}

TEST_F(NavigationTest, StateSkipsObjectsThatAreGone) {
  // Built while both objects exist. The destroy point runs before Show, so the state meets a Ref
  // whose object is gone and must still go on to B.
  auto state = State({a, b});
  engine::Destroy(a);
  engine::Scene::RunDestroyPoint();
  state->Show();
  EXPECT_TRUE(b->activeSelf());
}

}  // namespace
}  // namespace accounttest
