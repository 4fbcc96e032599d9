/*
 * Drives the simulated robot through the app's own link classes and compares what comes back:
 * plugin events, dispatched frames, and the robot's own findings and counters. A test builds its
 * robot with MakeRobot, usually goes through Connect, sends with ZukiInterface calls, and then
 * lets time run with Seconds or Frames before it checks. Robot state such as armed triggers,
 * running actions and recorded findings carries over from step to step within a test, so the order
 * of the steps and the length of each wait are part of what is tested.
 */
#include "SimLinkFixture.h"

#include <atomic>
#include <thread>

#include "engine/core/Log.h"

using namespace simtest;

namespace {

class SimRobotTest : public SimLinkTest {};

}  // namespace

TEST_F(SimRobotTest, AdvertisesWhileScannedAndNotConnected) {
  MakeRobot();
  std::vector<std::string> seen;
  auto sub = ZukiPlugin::DeviceDiscoveredEvent.Subscribe(
      [&](const std::string& id, const std::string& name, int) { seen.push_back(id + "=" + name); });
  Seconds(1);
  EXPECT_TRUE(seen.empty());  // not scanning
  ZukiPlugin::StartScan();
  // Stopping at 0.95 s keeps clear of the next report, due at 1.2 s, so the count of four can be
  // exact.
  Seconds(0.95);  // reports at 0, 0.3, 0.6, 0.9 s
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "sim-0001=ZW_SimRobot"), 4);
  // This advertiser has an empty name, so its entry is the id followed by a bare equals sign.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "other-0002="), seen.end());
  ZukiPlugin::StopScan();
  // Emptied after the scan has stopped, so an entry seen after the next second can only be a late
  // report.
  seen.clear();
  Seconds(1);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SimRobotTest, ConnectsWithStatesOneThenTwoThenReady) {
  MakeRobot();
  std::vector<std::string> seen;
  // The three handlers write into one list, so the comparison checks the order across the events
  // and not just that each one came.
  auto a = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int s) { seen.push_back("state " + std::to_string(s)); });
  auto b = ZukiPlugin::ServicesDiscoveredEvent.Subscribe([&] { seen.push_back("services"); });
  auto c = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe([&] { seen.push_back("ready"); });
  ZukiPlugin::ConnectDevice("sim-0001");
  Seconds(0.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"state 1", "state 2", "services", "ready"}));
  EXPECT_EQ(ZukiPlugin::connectionState, 2);
}

TEST_F(SimRobotTest, FailedConnectGoesBackToZero) {
  // The single failure is used up by the first attempt. The unknown id then fails on its own
  // account, and the last attempt shows that neither failure blocks a later connection.
  MakeRobot().FailConnects(1);
  std::vector<int> states;
  auto a = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int s) { states.push_back(s); });
  ZukiPlugin::ConnectDevice("sim-0001");
  Seconds(1);
  EXPECT_EQ(states, (std::vector<int>{1, 0}));
  ZukiPlugin::ConnectDevice("other-0001");
  Seconds(1);
  EXPECT_EQ(states, (std::vector<int>{1, 0, 1, 0}));
  ZukiPlugin::ConnectDevice("sim-0001");  // the retry succeeds
  Seconds(0.5);
  EXPECT_EQ(states.back(), 2);
}

TEST_F(SimRobotTest, TransmitCounterGrowsAndEachFrameIsReported) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  std::vector<int> transmitted;
  auto sub = ZukiPlugin::DataTransmittedEvent.Subscribe([&](int c) { transmitted.push_back(c); });
  // SendCommand returns the counter value that DataTransmittedEvent later reports for that frame.
  // The two values are compared with each other, so the test does not depend on where the counter
  // stands after connecting.
  const int first = ZukiInterface::SendCommand(0x10, {});
  const int second = ZukiInterface::SendCommand(0x60, {});
  EXPECT_EQ(second, first + 1);
  Frames(2);
  EXPECT_EQ(transmitted, (std::vector<int>{first, second}));
}

TEST_F(SimRobotTest, ActionsAnswerAfterTheirDurationAndEndlessOnesNever) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  std::vector<int> answered;
  auto sub = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t id, std::uint8_t status) {
    EXPECT_EQ(status, 1);
    answered.push_back(id);
  });
  ZukiInterface::Zuki_1_1_SetMotor(1, 0, 100, 89, 200);      // 200 units at speed 100: 1 s
  ZukiInterface::Zuki_1_1_SetLed(2, 0, 255, 0, 0, 250, 0);  // 0.25 s
  ZukiInterface::Zuki_1_1_SetMotor(3, 1, 100, 89, 65000);   // endless
  ZukiInterface::Zuki_1_1_SetLed(4, 0, 0, 0, 255, 0xFFFF, 0);  // stays on
  // Answers come in the order in which actions end, not in which they were sent: at 0.5 s only the
  // 0.25 s LED is done, at 1.1 s the 1 s motor as well. Actions 3 and 4 are the two that stay
  // outstanding.
  Seconds(0.5);
  EXPECT_EQ(answered, (std::vector<int>{2}));
  Seconds(0.6);
  EXPECT_EQ(answered, (std::vector<int>{2, 1}));
  EXPECT_EQ(robot_->OutstandingActions(), 2u);
  Seconds(5);
  EXPECT_EQ(answered, (std::vector<int>{2, 1}));
  // Stop cancels every outstanding action without an answer and is never echoed.
  RecordDispatch();
  ZukiInterface::SetRunCommand(0);
  Seconds(0.5);
  EXPECT_EQ(robot_->OutstandingActions(), 0u);
  EXPECT_TRUE(Dispatched().empty());
  EXPECT_EQ(robot_->ErrorCount(), 0) << ErrorsText();
}

TEST_F(SimRobotTest, FirstGenerationDistancesAreMultipliedBack) {
  sim::SimConfig config;
  config.generation = 1;
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  ASSERT_FALSE(ZukiInterface::Zuki_2());
  std::vector<int> answered;
  auto sub = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t id, std::uint8_t) { answered.push_back(id); });
  // The robot has to turn the 40 on the wire back into 400 units, which at speed 100 (200 units a
  // second) take 2 s. Taken as 40 units the drive would end after 0.2 s, and the check at 1.9 s
  // would find an answer.
  ZukiInterface::Zuki_1_1_SetDrive(1, 3, 0, 100, 89, 400);  // sent as 40: still 2 s
  ZukiInterface::Zuki_1_1_SetDrive(2, 3, 0, 100, 89, 65000);  // sent as 6500: endless
  Seconds(1.9);
  EXPECT_TRUE(answered.empty());
  Seconds(0.2);
  EXPECT_EQ(answered, (std::vector<int>{1}));
  Seconds(5);
  EXPECT_EQ(answered, (std::vector<int>{1}));
  EXPECT_EQ(robot_->LongMessageCalls(), 1);
}

TEST_F(SimRobotTest, TriggersFireOnceWhenTheirConditionHolds) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  std::vector<int> fired;
  auto sub = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t id, std::uint8_t) { fired.push_back(id); });
  ZukiInterface::Zuki_1_1_SetProximityTrigger(10, 0, 0, 20);  // nearer than 20 cm
  ZukiInterface::Zuki_1_1_SetLightTrigger(11, 0, 1, 700);     // brighter than 700: already true
  ZukiInterface::Zuki_1_1_SetButtonTrigger(12, 0, 2);         // two clicks
  Seconds(0.2);
  EXPECT_EQ(fired, (std::vector<int>{11}));
  // A distance of 30 is still outside the 20 cm limit and must not fire. The next two values, 10
  // and 5, both meet the condition, so a trigger that stayed armed could put a second 10 in the
  // list.
  robot_->SetDistance(0, 30);
  Seconds(0.2);
  robot_->SetDistance(0, 10);
  robot_->SetDistance(0, 5);
  Seconds(0.2);
  EXPECT_EQ(fired, (std::vector<int>{11, 10}));
  // Each pass is one click, held for 0.1 s and followed by a pause of 0.1 s; two passes make up
  // the two clicks that trigger 12 waits for.
  for (int i = 0; i < 2; ++i) {
    robot_->PressButton(0);
    Seconds(0.1);
    robot_->ReleaseButton(0);
    Seconds(0.1);
  }
  EXPECT_EQ(fired, (std::vector<int>{11, 10, 12}));
  // Firing disarms a trigger, so none of the three is left.
  EXPECT_EQ(robot_->ArmedTriggers(), 0u);
}

TEST_F(SimRobotTest, RequestsAreAnsweredFromTheModel) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  RecordDispatch();
  ZukiInterface::RequestUltrasonic(0);
  ZukiInterface::RequestLightLevel(1);
  ZukiInterface::RequestSounds();
  ZukiInterface::SoundLoudness(false, 0);
  ZukiInterface::SetMotor(0, 50);  // echoed by generations 2 and 3
  Seconds(0.2);
  // Each entry is the command byte in hex, a colon and the body bytes. The five calls above give
  // five frames, and the exact comparison also rules out extra ones.
  EXPECT_EQ(Dispatched(), (std::vector<std::string>{"84:64 00 00 00 00", "80:11 03 01", "60:FF 1F", "12:32", "50:00"}));
}

TEST_F(SimRobotTest, ReceivesAFileInChunks) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  Bytes sound(600, 0x5A);
  ZukiInterface::StartFileTransfer(static_cast<std::uint32_t>(sound.size()), "3.ogg");
  // 600 bytes go out as chunks of 255, 255 and 90; std::min keeps the last one from reading past
  // the end of the vector.
  for (std::size_t at = 0; at < sound.size(); at += 255)
    ZukiInterface::FileTransferChunk(Bytes(sound.begin() + static_cast<long>(at),
                                           sound.begin() + static_cast<long>(std::min(sound.size(), at + 255))));
  Seconds(0.2);
  EXPECT_EQ(robot_->StoredFiles().at("3.ogg"), sound);
  // Bit 3 stands for the stored file 3.ogg.
  EXPECT_EQ(robot_->UserSounds(), 0b1000);
  // The announced 600 bytes have all arrived, which closes the file, so one more byte belongs to
  // no transfer.
  ZukiInterface::FileTransferChunk(Bytes{1});  // outside a file
  Seconds(0.1);
  // Has to be an ASSERT: calling back() on an empty list of findings would be undefined.
  ASSERT_EQ(robot_->ErrorCount(), 1);
  EXPECT_EQ(robot_->Findings().back().rule, "file chunk outside an announced file");
}

TEST_F(SimRobotTest, RecordsProtocolErrors) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  struct Case {
    Bytes body;
    std::uint8_t command;
    const char* rule;
  } cases[] = {
      {{}, 0x7F, "unknown command"},
      {{1, 2}, 0x10, "body of 2 bytes, expected 0"},
      {{1}, 0xA0, "body of 1 bytes, expected 8"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 0xA8, "0xA8 without an 0xA7 before it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Findings pile up over the loop, so each case is measured against the count just before it
    // and must add exactly one.
    const std::size_t before = robot_->Findings().size();
    ZukiInterface::SendCommand(c.command, c.body);
    Seconds(0.1);
    const auto findings = robot_->Findings();
    ASSERT_EQ(findings.size(), before + 1);
    EXPECT_EQ(findings.back().rule, c.rule);
    EXPECT_TRUE(findings.back().error);
  }
}

// A robot that runs for hours keeps only the newest of what it saw, so its memory stays flat.
TEST_F(SimRobotTest, ALongRunningRobotKeepsOnlyItsNewestRecords) {
  sim::SimConfig config;
  // With a limit of 10, the 100 commands below go far past it, so a robot that kept everything
  // would fail the upper bound.
  config.keptRecords = 10;
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  for (int i = 0; i < 100; ++i) {
    ZukiInterface::SendCommand(0x7F, {static_cast<std::uint8_t>(i)});  // each one a finding too
    Frames(1);
  }
  Seconds(0.1);
  const auto received = robot_->Received();
  const auto findings = robot_->Findings();
  // The bounds accept 10 to 19 records. The robot may therefore let its lists grow somewhat past
  // the limit before it trims them, but may never drop below the promised 10.
  for (std::size_t kept : {received.size(), findings.size()}) {
    EXPECT_GE(kept, 10u);
    EXPECT_LT(kept, 20u);
  }
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.back().body, Bytes{99});  // the newest stay
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings.back().body, Bytes{99});
}

TEST_F(SimRobotTest, EveryDeliveryPatternDispatchesTheSameFrames) {
  const sim::Delivery modes[] = {sim::Delivery::PerFrame, sim::Delivery::Bytes1, sim::Delivery::Segments20,
                                 sim::Delivery::SplitInTwo, sim::Delivery::Merged};
  for (auto mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    // GoogleTest calls SetUp and TearDown once per test, so the loop renews the link by hand for
    // each mode. The pairs still match: the first TearDown here closes GoogleTest's own SetUp, and
    // the last SetUp is closed by its final TearDown.
    TearDown();
    SetUp();
    sim::SimConfig config;
    config.delivery = mode;
    MakeRobot(config);
    ASSERT_TRUE(Connect());
    // The fixture object itself lives on through the manual TearDown and SetUp, so frames recorded
    // in the previous mode have to be removed here.
    dispatched_.clear();
    RecordDispatch();
    ZukiInterface::RequestLinetracker(0);
    ZukiInterface::RequestZukiConfiguration();
    ZukiInterface::RequestBattery();
    Seconds(0.2);
    // One expected list serves all modes: how the bytes are cut or joined on the way must not show
    // in the dispatched frames.
    EXPECT_EQ(Dispatched(), (std::vector<std::string>{"86:64 00 64 00 64 00 00 00 00 00",
                                                      "01:43 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "10:50 01"}));
  }
}

TEST_F(SimRobotTest, BadFramesFromTheRobotAreSurvived) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  RecordDispatch();
  engine::LogCapture log;
  robot_->SendEmptyDelivery();
  // Four frames in one delivery, each made of command, body length and body: 7F with 0 bytes, 80
  // with 2 (34 12), 10 with 1 (55) and 01 with 2 (00 00). The lengths themselves are right, so the
  // parser stays in step even though the last two bodies are too short for their reports.
  robot_->SendRaw({0x7F, 0x00, 0x80, 0x02, 0x34, 0x12, 0x10, 0x01, 0x55, 0x01, 0x02, 0x00, 0x00});
  Seconds(0.1);
  // The short battery and configuration reports are logged and go no further.
  EXPECT_EQ(Dispatched(), (std::vector<std::string>{"7F:", "80:34 12"}));
  EXPECT_TRUE(log.Contains("Exception in ParseCommand: report 10 has 1 body bytes, needs 2"));
  EXPECT_TRUE(log.Contains("Exception in ParseCommand: report 1 has 2 body bytes, needs 3"));
}

TEST_F(SimRobotTest, LinkLossMidFrameDropsTheHalfFrameAndTheActions) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  // An endless action, so that something is certainly still running when the link drops.
  ZukiInterface::Zuki_1_1_SetMotor(1, 0, 100, 89, 65000);
  Seconds(0.1);
  // The header announces two body bytes and only one follows. If the receiver kept this rest
  // across the reconnect, the first byte of the next connection would complete it and every later
  // frame would be read out of step.
  robot_->SendRaw({0xC0, 0x02, 0x09});  // half a frame
  Seconds(0.1);
  robot_->DropLink();
  Seconds(0.1);
  EXPECT_EQ(ZukiPlugin::connectionState, 0);
  EXPECT_EQ(robot_->OutstandingActions(), 0u);
  Seconds(1);  // the robot advertises again after a second
  ASSERT_TRUE(Connect());
  RecordDispatch();
  ZukiInterface::RequestBattery();
  Seconds(0.1);
  EXPECT_EQ(Dispatched(), (std::vector<std::string>{"10:50 01"}));
}

// The stepped robot driven from a second thread while the main thread sends and dispatches.
TEST_F(SimRobotTest, SteppedFromASecondThread) {
  sim::SimConfig config;
  config.timeRequestAfterHandshake = -1;  // the free-running clock would outpace the app's answer
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  int answered = 0;
  // A plain int is enough although a second thread runs: the answers are dispatched by RunPass on
  // this thread, and the stepper only touches the robot and the atomic flag.
  auto sub = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t, std::uint8_t) { ++answered; });
  std::atomic<bool> done{false};
  std::thread stepper([&] {
    while (!done) {
      robot_->Step(kFrameSeconds);
      std::this_thread::yield();
    }
  });
  for (int id = 0; id < 50; ++id) ZukiInterface::Zuki_1_1_SetLed(id, 0, 1, 2, 3, 40, 0);
  // The stepper does not follow the test's frame clock, so the wait is bounded in real time; ten
  // seconds only matter if answers go missing.
  const double deadline = engine::RealTime::SinceStartup() + 10;
  while (answered < 50 && engine::RealTime::SinceStartup() < deadline) MainThreadRunner::RunPass();
  // The thread must be joined before the test returns, since destroying a joinable std::thread
  // terminates the program. For the same reason no ASSERT, which returns early, may stand between
  // its start and the join.
  done = true;
  stepper.join();
  EXPECT_EQ(answered, 50);
  EXPECT_EQ(robot_->ErrorCount(), 0) << ErrorsText();
}

TEST_F(SimRobotTest, ModuleUpdatesReportEachOutdatedModule) {
  sim::SimConfig config;
  config.outdatedModules = 1u << 1;  // motor 1
  config.failingModules = 1u << 6;   // the LED
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  std::vector<std::string> reports;
  auto sub = ZukiInterface::ModuleUpdateEvent.Subscribe([&](std::uint8_t a, std::uint8_t i, std::uint8_t s, std::uint8_t t) {
    reports.push_back(Hex({a, i, s, t}));
  });
  ZukiInterface::SetApplication(2);
  Seconds(0.1);
  // Only the outdated and the failing module are reported here, both with 00 as the third byte.
  EXPECT_EQ(reports, (std::vector<std::string>{"11 01 00 01", "16 06 00 03"}));
  reports.clear();
  ZukiInterface::ModuleUpdate(0x11, 1);
  ZukiInterface::ModuleUpdate(0x16, 3);
  ZukiInterface::ModuleUpdate(0x10, 1);  // motor 0 is current
  Seconds(3.2);
  // The third byte follows the progress: both updates begin with 01, motor 0 gets 04 at once
  // because it is current, and later motor 1 ends with 02 and the failing LED with 05.
  EXPECT_EQ(reports, (std::vector<std::string>{"11 01 01 01", "16 06 01 03", "10 00 04 01", "11 01 02 01", "16 06 05 03"}));
}

TEST_F(SimRobotTest, TransmitReportFaults) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  std::vector<int> reported;
  auto sub = ZukiPlugin::DataTransmittedEvent.Subscribe([&](int c) { reported.push_back(c); });
  // The delay of 0.2 s puts the report after the check at 0.1 s and before the one at 0.3 s. With
  // these settings a single command is reported twice, hence the same counter value two times.
  robot_->SetTransmitReports(0.2, 0, true);
  const int c = ZukiInterface::SendCommand(0x10, {});
  Seconds(0.1);
  EXPECT_TRUE(reported.empty());  // delayed
  Seconds(0.2);
  EXPECT_EQ(reported, (std::vector<int>{c, c}));
}

TEST_F(SimRobotTest, MeteoModuleReportsTemperatureUnprompted) {
  sim::SimConfig config;
  // Adds the module to the default set instead of replacing it.
  config.modules |= 1u << 14;
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  std::vector<int> temperatures;
  auto sub = ZukiInterface::TempLevelEvent.Subscribe([&](std::uint8_t v) { temperatures.push_back(v); });
  Seconds(10.1);
  EXPECT_EQ(temperatures, (std::vector<int>{21, 21}));
}

TEST_F(SimRobotTest, CompressAudioGivesAnOggStream) {
  MakeRobot();
  std::vector<float> samples(8000);
  // A square wave with a period of 40 samples, 20 at 0.5 and 20 at -0.5. No connection is made, as
  // compressing needs none.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 40 < 20) ? 0.5f : -0.5f;
  const Bytes ogg = ZukiPlugin::CompressAudio(samples);
  // Guards the iterator arithmetic below, which needs at least four bytes. OggS is the mark every
  // Ogg page starts with.
  ASSERT_GT(ogg.size(), 4u);
  EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
}

// A picture animation lasts frames x time per frame x repeats; the longest one a frame can ask
// for (255 x 65535 ms x 254, about 49 days) is beyond an int of milliseconds.
TEST_F(SimRobotTest, AnimationLengthsCountedWithoutOverflow) {
  MakeRobot();
  ASSERT_TRUE(Connect());
  std::vector<int> answered;
  auto sub = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t id, std::uint8_t) { answered.push_back(id); });
  // The product is 4,244,701,950 ms, while an int ends at 2,147,483,647. Wrapped to 32 bits it
  // would be negative, and the animation would count as finished at once; the empty list at 0.5 s
  // rules that out.
  ZukiInterface::SetAnimation(1, 0, 1, 254, 0, 0, 255, 0xFFFF);  // the longest
  // Lasts 600 ms, so it is still silent at 0.5 s and answered by 0.7 s.
  ZukiInterface::SetAnimation(2, 0, 1, 2, 0, 0, 3, 100);         // 3 x 100 ms x 2
  Seconds(0.5);
  EXPECT_TRUE(answered.empty());
  Seconds(0.2);
  EXPECT_EQ(answered, (std::vector<int>{2}));
  Seconds(60);
  EXPECT_EQ(answered, (std::vector<int>{2}));
  EXPECT_EQ(robot_->OutstandingActions(), 1u);
  EXPECT_EQ(robot_->ErrorCount(), 0) << ErrorsText();
}
