#pragma once
// Block programs run by the interpreter over the real robot link against the simulated robot
// (stepped): the robot's time, then the app's frame (main-thread queue, machines).
#include <memory>
#include <string>
#include <vector>

#include "blocks/ElementHelpers.h"
#include "engine/core/Text.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "blocks/elements/BlockMessages.h"
#include "blocks/elements/Requirements.h"
#include "blocks/elements/ScratchProgram.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/flow/ColorParent.h"
#include "link/Module.h"
#include "sim/SimRobot.h"
#include "support/RealTimeRobot.h"

namespace blocks_test {

class SimProgramTest : public ElementTest {
protected:
  void SetUp() override {
    ElementTest::SetUp();
    clock_.BeforeEachFrame([this](double dt) { sim_->Step(dt); });
    queue_ = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, [] { MainThreadRunner::RunPass(); });
  }
  void TearDown() override {
    queue_.Reset();
    machine_.reset();
    ownStep_.Reset();
    own_.reset();
    ElementTest::TearDown();  // the link lets go of the robot first
    sim_.reset();
  }

  // A stepped robot of `generation`, connected with the handshake the connection screen sends.
  sim::SimRobot& Connect(int generation) {
    sim::SimConfig config;
    config.generation = generation;
    return Connect(std::move(config));
  }
  sim::SimRobot& Connect(sim::SimConfig config) {
    sim_ = std::make_unique<sim::SimRobot>(std::move(config), sim::SimRobot::Clock::Stepped);
    ZukiPlugin::Install(sim_.get());
    int configured = 0;
    auto ready = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe(testsupport::SendConnectHandshake);
    auto config2 = ZukiInterface::ZukiConfigurationEvent.Subscribe([&](const ZukiInterface::Bytes&) { ++configured; });
    ZukiPlugin::ConnectDevice("sim-0001");
    for (int i = 0; i < 128 && configured == 0; ++i) Frames(1);
    EXPECT_GT(configured, 0);
    return *sim_;
  }
  // Frames of 1/64 s: the robot's time, then the app's frame (main-thread queue, machines).
  void Frames(int count) { clock_.Frames(count); }
  // The runtime the machines run on: the screen's, or one of the test's own on another port.
  ScratchMachine::Interpreter& interpreter() { return own_ ? *own_ : session->interpreter(); }
  void RunOnPort(RobotPort& port) {
    own_ = std::make_unique<ScratchMachine::Interpreter>(port);
    ownStep_ = engine::FrameLoop::AddHook(engine::FramePhase::Tweens, [this] { own_->Step(); });
  }
  // A new machine for the program under the content (its functions captured as the workspace
  // captures them at Start).
  ScratchMachine::Machine& NewMachine() {
    interpreter().SetFunctions(ScratchProgram::Capture(*content).functions);
    machine_ = std::make_unique<ScratchMachine::Machine>(interpreter());
    return *machine_;
  }
  // Starts the chain of `start` on a new machine.
  void Start(engine::Component* start) {
    NewMachine();
    machine_->Run(start->GetComponent<ScratchMachine::IBlock>()->Compile()(*machine_));
  }
  void RunUntilFinished(engine::Component* start, int maxFrames) {
    NewMachine();
    finished = 0;
    finished_ = machine_->FinishedEvent.Subscribe([this] { ++finished; });
    machine_->Run(start->GetComponent<ScratchMachine::IBlock>()->Compile()(*machine_));
    for (int i = 0; i < maxFrames && machine_->Running(); ++i) Frames(1);
  }
  std::string Errors() const {
    std::string out;
    for (const auto& f : sim_->Findings())
      if (f.error) out += engine::HexNumber(f.command) + " " + f.rule + "\n";
    return out;
  }
  // Commands the app sent after the handshake, as hex command numbers (without the link's own
  // answers to the robot's time requests).
  std::vector<std::string> sent;
  void RecordSent() {
    sentSub_ = ZukiInterface::SendCommandEvent.Subscribe(
        [this](std::uint8_t c, const ZukiInterface::Bytes&) {
          if (c != 0x05) sent.push_back(engine::HexNumber(c));
        });
  }

  std::unique_ptr<sim::SimRobot> sim_;
  std::unique_ptr<ScratchMachine::Interpreter> own_;
  std::unique_ptr<ScratchMachine::Machine> machine_;
  engine::Subscription finished_, sentSub_, queue_, ownStep_;
  int finished = 0;
};

}  // namespace blocks_test
