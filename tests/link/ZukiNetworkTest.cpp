#include "link/ZukiNetwork.h"

#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "support/FrameClock.h"
#include "sim/SimDatagramPeer.h"

using namespace linktest;

namespace {

const engine::BroadcastCredentials kRobotCredentials{ZukiNetwork::BroadcastKey, ZukiNetwork::BroadcastVersion,
                                                     ZukiNetwork::BroadcastSubVersion};

// The app's receiver on loopback and the simulated robot's datagram side, stepped together.
class ZukiNetworkTest : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    engine::RealTime::SetSource([this] { return now_; });
    clock_.BeforeEachFrame([this](double dt) {
      now_ += dt;
      if (peer_) peer_->Step(dt);
    });
    ZukiNetwork::bindAddress = "127.0.0.1";
    ZukiNetwork::port = 0;
    queue_ = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, [] { MainThreadRunner::RunPass(); });
    network = engine::GameObject::Create("network")->AddComponent<ZukiNetwork>();
    ASSERT_NE(network->LocalPort(), 0);
    discovered_ = network->DeviceDiscoveredEvent.Subscribe(
        [this](const std::string& address, int port, const std::string& name) {
          found.push_back(address + ":" + std::to_string(port) + " " + name);
        });
    state_ = network->ConnectionStateChangedEvent.Subscribe([this](int s) { states.push_back(s); });
    commands_ = ZukiInterface::CommandEvent.Subscribe(
        [this](std::uint8_t c, const Bytes& body) { dispatched.push_back(HexOf({c}) + ":" + HexOf(body)); });
  }

  static std::unique_ptr<sim::SimDatagramPeer> Peer(std::string name = "SimRobot", bool twice = false,
                                                    engine::BroadcastCredentials credentials = kRobotCredentials) {
    sim::SimDatagramConfig config;
    config.name = std::move(name);
    config.announceTwice = twice;
    config.credentials = credentials;
    auto peer = std::make_unique<sim::SimDatagramPeer>(config);
    EXPECT_TRUE(peer->Open());
    return peer;
  }
  // One app frame of 1/64 s with the peer stepped first. Loopback datagrams are readable as soon
  // as they are sent.
  void Frame(sim::SimDatagramPeer* peer = nullptr) {
    peer_ = peer;
    clock_.Frames(1);
  }
  void Connect(sim::SimDatagramPeer& peer) {
    network->Connect("127.0.0.1", peer.LocalPort());
    for (int i = 0; i < 8 && !(peer.Connected() && !states.empty()); ++i) Frame(&peer);
    ASSERT_EQ(states, (std::vector<int>{2}));
  }

  ZukiNetwork* network = nullptr;
  std::vector<std::string> found;
  std::vector<int> states;
  std::vector<std::string> dispatched;

private:
  testsupport::FrameClock clock_;
  sim::SimDatagramPeer* peer_ = nullptr;  // stepped before each frame
  double now_ = 10.0;
  engine::Subscription queue_, discovered_, state_, commands_;
};

}  // namespace

TEST_F(ZukiNetworkTest, EachRobotIsDiscoveredOncePerScan) {
  engine::LogCapture log;
  auto robot = Peer("Rover", true);
  auto stranger = Peer("Other", false, {1, 2, 3});  // a wrong key
  const std::string at = "127.0.0.1:" + std::to_string(robot->LocalPort());
  network->StartScan();
  EXPECT_TRUE(log.Contains("network scan started"));
  robot->AnnounceTo("127.0.0.1", network->LocalPort());
  stranger->AnnounceTo("127.0.0.1", network->LocalPort());
  for (int i = 0; i < 64 * 2; ++i) Frame(robot.get());  // two more announcements, each sent twice
  EXPECT_EQ(found, (std::vector<std::string>{at + " Rover"}));  // five bytes give a five-letter name
  EXPECT_TRUE(log.Contains("127.0.0.1 " + std::to_string(robot->LocalPort()) + " Rover"));

  network->StopScan();
  EXPECT_TRUE(log.Contains("network scan stoped"));
  for (int i = 0; i < 64 * 2; ++i) Frame(robot.get());
  EXPECT_EQ(found.size(), 1u);
  network->StartScan();  // a new scan announces the robot again
  for (int i = 0; i < 65; ++i) Frame(robot.get());
  EXPECT_EQ(found, (std::vector<std::string>{at + " Rover", at + " Rover"}));

  // Control characters in an announced name never reach the log or a listener.
  robot->StopAnnouncing();
  auto noisy = Peer("Bad\nName\x07");
  network->StartScan();
  noisy->AnnounceTo("127.0.0.1", network->LocalPort());
  Frame(noisy.get());
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found.back(), "127.0.0.1:" + std::to_string(noisy->LocalPort()) + " BadName");
}

TEST_F(ZukiNetworkTest, DataIsFramedLikeBluetoothBytes) {
  engine::LogCapture log;
  auto robot = Peer();
  Connect(*robot);
  EXPECT_TRUE(log.Contains("ConnectEvent"));
  int battery = -1;
  auto sub = ZukiInterface::BatteryEvent.Subscribe([&](std::uint8_t c, std::uint8_t) { battery = c; });
  const Bytes report = sim::SimDatagramPeer::Frame(0x10, {0x55, 0x02});
  const Bytes light = sim::SimDatagramPeer::Frame(0x80, {0x34, 0x12, 0x01});
  robot->SendFrames({report, light});
  robot->SendSplitFrame(sim::SimDatagramPeer::Frame(0x85, {1, 2}), 3);
  Frame(robot.get());
  EXPECT_TRUE(dispatched.empty());  // received this frame, dispatched at the next runner pass
  EXPECT_TRUE(log.Contains("DataEvent"));
  Frame(robot.get());
  const std::vector<std::string> overWiFi = dispatched;
  EXPECT_EQ(overWiFi, (std::vector<std::string>{"10:55 02", "80:34 12 01", "85:01 02"}));
  EXPECT_EQ(battery, 0x55);
  // The same bytes over Bluetooth give the same dispatches.
  dispatched.clear();
  Bytes all = report;
  all.insert(all.end(), light.begin(), light.end());
  for (std::uint8_t b : sim::SimDatagramPeer::Frame(0x85, {1, 2})) all.push_back(b);
  Deliver(all);
  EXPECT_EQ(dispatched, overWiFi);
}

TEST_F(ZukiNetworkTest, BurstInOneFrameIsHandledInOrder) {
  auto robot = Peer();
  Connect(*robot);
  engine::LogCapture log;
  for (int i = 0; i < 10; ++i) robot->SendFrames({sim::SimDatagramPeer::Frame(0x31, {std::uint8_t(i)})});
  Frame(robot.get());
  EXPECT_EQ(log.Count("DataEvent"), 10);  // all ten datagrams taken in the one frame
  Frame(robot.get());
  ASSERT_EQ(dispatched.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(dispatched[i], "31:" + HexOf({std::uint8_t(i)}));
}

TEST_F(ZukiNetworkTest, ForeignSendersAreIgnored) {
  engine::LogCapture log;
  auto robot = Peer();
  // A sender that connects to the app on its own is turned away and feeds nothing.
  engine::DatagramHostDef def;
  def.bindAddress = "127.0.0.1";
  auto intruder = engine::DatagramHost::Open(def);
  ASSERT_TRUE(intruder);
  int id = intruder->Connect("127.0.0.1", network->LocalPort());
  Frame();
  for (int i = 0; i < 4; ++i) {
    intruder->Poll();
    Frame();
  }
  EXPECT_FALSE(intruder->IsConnected(id));
  EXPECT_TRUE(states.empty());
  // The app's own connection still works, and only its data counts.
  Connect(*robot);
  robot->SendFrames({sim::SimDatagramPeer::Frame(0x31, {7})});
  Frame(robot.get());
  Frame(robot.get());
  EXPECT_EQ(dispatched, (std::vector<std::string>{"31:07"}));
  // The robot leaving is a disconnect; a later foreign disconnect is not.
  robot->Disconnect();
  Frame(robot.get());
  EXPECT_EQ(states, (std::vector<int>{2, 0}));
  EXPECT_TRUE(log.Contains("DisconnectEvent"));
  EXPECT_EQ(network->connectionId, 0);
}

TEST_F(ZukiNetworkTest, OnlyOneReceiverPerProcess) {
  engine::LogCapture log;
  auto* second = engine::GameObject::Create("another")->AddComponent<ZukiNetwork>();
  EXPECT_TRUE(log.Contains("ZukiNetwork: one is already running; this one removes itself"));
  EXPECT_EQ(second->LocalPort(), 0);
  Frame();
  EXPECT_EQ(ZukiNetwork::Instance(), network);
  EXPECT_EQ(engine::Scene::Find("another")->GetComponent<ZukiNetwork>(), nullptr);
  EXPECT_TRUE(network->gameObject()->IsPersistent());
}
