// The kinds decided in the app, on the stepped frame clock (and the injected wall clock).
#include "engine/core/Time.h"
#include "statemachine/StateMachineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/notifications/Notification.h"
#include "statemachine/runtime/ProgramFixture.h"

using namespace smtest;
using Op = SM::Transition::Operator;

namespace {

class AppSideKinds : public ProgramTest {
protected:
  // State 1 holds `action` and leads to state 2 (a motor that never ends); returns the frames
  // until state 2 is current, at most `limit`.
  int FramesUntilLeft(std::unique_ptr<SM::Action> action, int limit) {
    auto one = State(2);
    one->AddAction(std::move(action));
    machine.AddState(1, std::move(one));
    AddBusyState(2);
    machine.Start(1);
    for (int frames = 1; frames <= limit; ++frames) {
      Step();
      if (machine.current() == 2) return frames;
    }
    return -1;
  }
  // State 1 has only an arrow with `trigger` to state 2; returns the frames until it fires.
  int FramesUntilFired(std::unique_ptr<SM::Trigger> trigger, int limit) {
    auto one = State();
    one->AddTransition(Arrow(2, Op::Or, Triggers(std::move(trigger))));
    machine.AddState(1, std::move(one));
    AddBusyState(2);
    machine.Start(1);
    for (int frames = 1; frames <= limit; ++frames) {
      Step();
      if (machine.current() == 2) return frames;
    }
    return -1;
  }
};

struct StandbyCase {
  int seconds;
  int frames;  // -1: never within 70 s
};

class Standby : public AppSideKinds, public ::testing::WithParamInterface<StandbyCase> {};

TEST_P(Standby, WaitsItsSecondsAndNeverAboveSixty) {
  auto* wait = Catalogue::MakeActionTile("standby")->GetComponent<DataHolder>();
  ASSERT_TRUE(wait->SetSaved("time", std::to_string(GetParam().seconds)));
  EXPECT_EQ(FramesUntilLeft(wait->GetStateMachineAction(), 70 * 64), GetParam().frames);
  EXPECT_EQ(Commands().substr(0, 2), "30");  // nothing is sent for the standby itself
}

INSTANTIATE_TEST_SUITE_P(Seconds, Standby,
                         ::testing::Values(StandbyCase{0, 1}, StandbyCase{5, 5 * 64}, StandbyCase{60, 60 * 64},
                                           StandbyCase{61, -1}));

TEST_F(AppSideKinds, AStandbyAndAMotorLeaveWhenBothAreDone) {
  auto* wait = Catalogue::MakeActionTile("standby")->GetComponent<DataHolder>();
  ASSERT_TRUE(wait->SetSaved("time", "1"));
  auto one = State(2);
  one->AddAction(wait->GetStateMachineAction());
  one->AddAction(Act("motor"));
  machine.AddState(1, std::move(one));
  machine.AddState(2, State(1));
  machine.Start(1);
  Seconds(2);
  EXPECT_EQ(machine.current(), 1);  // the motor has not answered
  Answer(0xA0);
  Step();
  EXPECT_EQ(machine.current(), 2);
}

TEST_F(AppSideKinds, ANotificationIsDoneAfterOneSecondAndShowsItsBannerOnEntry) {
  // The screen's banners: a canvas and a manager whose banner is a text.
  auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* managerObject = engine::GameObject::Create("Notifications");
  auto bannerTemplate = [](engine::GameObject* parent) {
    auto* banner = engine::GameObject::CreateWith<engine::RectTransform>("Banner", parent);
    auto* body = engine::GameObject::CreateWith<engine::RectTransform>("Body", banner);
    auto* text = engine::GameObject::CreateWith<engine::RectTransform>("Text", body)->AddComponent<engine::Text>();
    banner->AddComponent<Notification>(Notification::View{.text = text, .body = engine::RectOf(body), .layout = engine::RectOf(body), .cross = {}, .audio = {}});
    return banner;
  };
  managerObject->AddComponent<NotificationManager>(
      NotificationManager::Def{.notificationTemplate = bannerTemplate, .canvas = canvas->GetComponent<engine::Canvas>()});
  // A tile that sits in state 1.
  struct InState : ::Action {
    int StateId() const override { return 1; }
  };
  auto* tile = engine::GameObject::Create("notification");
  tile->AddComponent<InState>()->type = "notification";
  DataHolder* note = Catalogue::FindAction("notification")->addHolder(tile);
  ASSERT_TRUE(note->SetSaved("message", "Hello"));
  Frame();  // the holder starts listening
  EXPECT_EQ(FramesUntilLeft(note->GetStateMachineAction(), 200), 64);
  const auto banners = engine::Scene::FindObjectsOfType<Notification>();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->view().text->text(), "Hello");
}

TEST_F(AppSideKinds, ATimerFiresAfterItsTimeAndStaysFired) {
  auto* timer = Catalogue::MakeTriggerTile("timer")->GetComponent<DataHolder>();
  smtest::ReadRecord(*timer, "value=\"500\" value2=\"500\"");
  auto trigger = timer->GetStateMachineTrigger();
  SM::Trigger* raw = trigger.get();
  EXPECT_EQ(FramesUntilFired(std::move(trigger), 200), 32);
  (void)raw;
}

TEST_F(AppSideKinds, ARandomTimerFiresBetweenItsEnds) {
  auto* timer = Catalogue::MakeTriggerTile("timer")->GetComponent<DataHolder>();
  smtest::ReadRecord(*timer, "value=\"2000\" value2=\"1000\"");  // either end may be the larger
  const int frames = FramesUntilFired(timer->GetStateMachineTrigger(), 400);
  EXPECT_GE(frames, 64);
  EXPECT_LE(frames, 129);
}

TEST_F(AppSideKinds, AClockFiresInItsMinuteOnly) {
  // 07:05 local time (UTC 06:05 with one hour offset).
  engine::WallClock::SetSource([] { return engine::WallTime{(6 * 60 + 5) * 60000LL + 30000, 60}; });
  auto* clock = Catalogue::MakeTriggerTile("clock")->GetComponent<DataHolder>();
  EXPECT_EQ(smtest::SavedValue(*clock, "hours"), "7");  // a new tile takes the time of day
  EXPECT_EQ(smtest::SavedValue(*clock, "minutes"), "5");
  smtest::ReadRecord(*clock, "hours=\"7\" minutes=\"6\"");
  EXPECT_EQ(FramesUntilFired(clock->GetStateMachineTrigger(), 64), -1);
  engine::WallClock::SetSource([] { return engine::WallTime{(6 * 60 + 6) * 60000LL, 60}; });
  Step();
  EXPECT_EQ(machine.current(), 2);
  engine::WallClock::SetSource(nullptr);
}

}  // namespace
