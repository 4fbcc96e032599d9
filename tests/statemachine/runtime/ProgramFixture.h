#pragma once
// Programs built from holders in code and run by the runtime, one step per stepped frame.
#include <memory>
#include <string>
#include <vector>

#include "statemachine/StateMachineFixture.h"
#include "statemachine/runtime/StateMachine.h"

namespace smtest {

namespace SM = StateMachine;

class ProgramTest : public StateMachineTest {
protected:
  void SetUp() override {
    StateMachineTest::SetUp();
    announced_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t s) { announced.push_back(s); });
    // The host's stop, as the editors do it: stop, then dispose the program.
    machine.SetProgramEnded([this] {
      ++ended;
      machine.Stop();
      machine.Clear();
    });
  }
  void TearDown() override {
    machine.Clear();
    announced_.Reset();
    StateMachineTest::TearDown();
  }

  // Frames of the app: the queue runs (answers arrive), then the machine steps.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      machine.Update();
    }
  }
  void Seconds(double seconds) { Step(testsupport::FrameClock::FramesIn(seconds)); }

  // A runtime action or trigger made by a new tile's holder.
  std::unique_ptr<SM::Action> Act(const char* key, int element = 0) {
    auto* tile = Catalogue::MakeActionTile(key);
    tile->GetComponent<::Action>()->SetElementNumber(element);
    return tile->GetComponent<DataHolder>()->GetStateMachineAction();
  }
  std::unique_ptr<SM::Trigger> Trig(const char* key, int element = 0) {
    auto* tile = Catalogue::MakeTriggerTile(key);
    tile->GetComponent<::Trigger>()->SetElementNumber(element);
    return tile->GetComponent<DataHolder>()->GetStateMachineTrigger();
  }
  template <class H>
  H* Holder(engine::GameObject* tile) {
    return tile->GetComponent<H>();
  }

  std::unique_ptr<SM::State> State(int defaultTarget = -1) {
    return std::make_unique<SM::State>(defaultTarget < 0 ? nullptr
                                                         : std::make_unique<SM::Transition>(defaultTarget, SM::Transition::Operator::And));
  }
  // Registers a state whose motor never gets an answer, so the program stays there.
  void AddBusyState(int id) {
    auto busy = State();
    busy->AddAction(Act("motor"));
    machine.AddState(id, std::move(busy));
  }
  static std::unique_ptr<SM::Transition> Arrow(int target, SM::Transition::Operator op,
                                               std::vector<std::unique_ptr<SM::Trigger>> triggers) {
    auto t = std::make_unique<SM::Transition>(target, op);
    for (auto& trigger : triggers) t->AddTrigger(std::move(trigger));
    return t;
  }
  template <class... T>
  static std::vector<std::unique_ptr<SM::Trigger>> Triggers(T... t) {
    std::vector<std::unique_ptr<SM::Trigger>> v;
    (v.push_back(std::move(t)), ...);
    return v;
  }

  // The robot answers the last frame sent with `command` (status 1), dispatched on the next frame.
  void Answer(std::uint8_t command, std::uint8_t status = 1) {
    for (auto it = backend_.frames.rbegin(); it != backend_.frames.rend(); ++it)
      if ((*it)[0] == command) {
        Report({0xC0, 2, IdIn(*it), status});
        return;
      }
    ADD_FAILURE() << "nothing was sent with command " << HexOf({command});
  }
  // The id a sent frame carries (0x5B has the module first).
  static std::uint8_t IdIn(const Bytes& frame) { return frame[0] == 0x5B ? frame[3] : frame[2]; }
  // The command numbers sent so far, in order ("30 A0 ...").
  std::string Commands() const {
    Bytes commands;
    for (const auto& f : backend_.frames) commands.push_back(f[0]);
    return HexOf(commands);
  }

  SM::StateMachine machine;
  std::vector<int> announced;
  int ended = 0;

private:
  engine::Subscription announced_;
};

}  // namespace smtest
