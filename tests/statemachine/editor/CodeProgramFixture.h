#pragma once
// A code workspace on a connected simulated robot (stepped), with tiles made as the editor makes
// them: states with action tiles, loops, arrows with trigger tiles. Every frame runs the whole
// frame loop, so the workspace steps its machine as it does on screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "sim/SimLinkFixture.h"
#include "sim/SimRobot.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/DataHolder.h"

namespace codetest {

class CodeProgramTest : public simtest::SimLinkTest {
protected:
  void SetUp() override {
    sim::SimConfig config;
    config.modules |= 1u << 16;  // a distance sensor as well
    MakeRobot(config);
    ASSERT_TRUE(Connect());
    app_.BeforeEachFrame([this](double dt) { robot_->Step(dt); });
    queue_ = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, [] { MainThreadRunner::RunPass(); });
    announced_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t s) { announced.push_back(s); });
    content = engine::GameObject::CreateWith<engine::RectTransform>("Content");
    content->SetTag("Content");
    auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Workspace", content);
    workspace = root->AddComponent<StateContainer>();
    code = root->AddComponent<WorkspaceCode>();
    code->session()->BindContent(content);
  }
  void TearDown() override {
    queue_.Reset();
    announced_.Reset();
    SimLinkTest::TearDown();
  }

  CodeSession& Session() const { return *code->session(); }
  void Step(int frames = 1) { app_.Frames(frames); }
  void Seconds(double s) { app_.Seconds(s); }
  // Frames until `done`, at most `limit` seconds; false when it never holds.
  bool Until(const std::function<bool()>& done, double limit) { return app_.RunUntil(done, limit); }

  // A state at x with the given action kinds.
  State* NewState(float x, std::vector<const char*> actions = {}) {
    State* s = CodeTiles::MakeState(workspace->container(), {x, 0, 0});
    for (const char* key : actions) AddAction(s, key);
    return s;
  }
  DataHolder* AddAction(State* s, const char* key, int element = 0) {
    auto* tile = Catalogue::MakeActionTile(key);
    auto* holder = tile->GetComponent<DataHolder>();
    holder->SetElementNumber(element);
    EXPECT_TRUE(s->GetComponent<ActionContainer>()->AddAction(tile->GetComponent<::Action>()));
    return holder;
  }
  Transition* Arrow(State* from, State* to, std::vector<const char*> triggers = {}, bool orOp = false) {
    Transition* t = CodeTiles::MakeArrow(workspace->container(), from, to, orOp);
    for (const char* key : triggers) EXPECT_TRUE(t->AddTrigger(Catalogue::MakeTriggerTile(key)->GetComponent<::Trigger>()));
    return t;
  }
  // A loop holding `members` (made from scratch, left to right).
  State* NewLoop(float x, int count, std::vector<std::vector<const char*>> members) {
    State* loop = CodeTiles::MakeLoop(workspace->container(), {x, 0, 0}, count);
    auto* c = loop->GetComponent<LoopStateContainer>();
    float at = 0;
    for (auto& actions : members) {
      State* m = CodeTiles::MakeState(c->container(), {at, 0, 0});
      for (const char* key : actions) AddAction(m, key);
      c->PinState(m);
      at += 200;
    }
    c->PlaceStates();
    return loop;
  }
  static int Id(const State* s) { return s->GetInPlugin()->Id(); }
  // Commands the robot received since `from` (an index into Received()).
  std::vector<std::uint8_t> Commands(std::size_t from = 0) const {
    std::vector<std::uint8_t> out;
    auto all = robot_->Received();
    for (std::size_t i = from; i < all.size(); ++i) out.push_back(all[i].command);
    return out;
  }

  engine::GameObject* content = nullptr;
  StateContainer* workspace = nullptr;
  WorkspaceCode* code = nullptr;
  std::vector<int> announced;

private:
  testsupport::FrameClock app_;
  engine::Subscription queue_, announced_;
};

}  // namespace codetest
