/*
 * Runs two datagram hosts against each other on the loopback address and checks the events that
 * Poll hands back. The robot side accepts incoming connections and the app side does not, so
 * ConnectPair goes from app to robot. Both read a clock the tests move by hand, which brings on
 * time-outs without waiting for them. A host acts on what has arrived when it is polled, so the
 * order in which a test polls the two sides matters.
 */
#include "engine/net/DatagramHost.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"

using engine::BroadcastCredentials;
using engine::DatagramEvent;
using engine::DatagramEventType;
using engine::DatagramHost;
using engine::DatagramKind;
using engine::DatagramPacket;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class DatagramHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The clock stands still unless a test adds to now_, so however long Next waits, no time-out
    // fires by itself. The lambda holds this, which is why TearDown must take it out again.
    engine::RealTime::SetSource([this] { return now_; });
    app_ = DatagramHost::Open({.bindAddress = "127.0.0.1"});
    robot_ = DatagramHost::Open({.bindAddress = "127.0.0.1", .acceptIncoming = true});
    ASSERT_TRUE(app_ && robot_);
  }
  void TearDown() override {
    app_.reset();
    robot_.reset();
    engine::RealTime::SetSource(nullptr);
  }

  // The next event of `host`, waiting for a datagram when none is queued.
  static DatagramEvent Next(DatagramHost& host) {
    DatagramEvent e = host.Poll();
    // Gives up after 100 waits and returns the Nothing event, so a lost datagram fails the
    // caller's check instead of hanging the run.
    for (int tries = 0; e.type == DatagramEventType::Nothing && tries < 100; ++tries) {
      host.Wait(50);
      e = host.Poll();
    }
    return e;
  }

  // Connects app to robot; returns the app side's id.
  int ConnectPair() {
    const int id = app_->Connect("127.0.0.1", robot_->LocalPort());
    // The robot is polled first: that is when it takes the request and answers, and the app
    // reports its own Connect once the answer is in.
    EXPECT_EQ(Next(*robot_).type, DatagramEventType::Connect);
    DatagramEvent e = Next(*app_);
    EXPECT_EQ(e.type, DatagramEventType::Connect);
    EXPECT_EQ(e.connectionId, id);
    return id;
  }

  double now_ = 100.0;
  std::unique_ptr<DatagramHost> app_;
  std::unique_ptr<DatagramHost> robot_;
};

TEST_F(DatagramHostTest, DiscoveryReceivesOnlyMatchingAnnouncements) {
  const BroadcastCredentials creds{2049, 1, 3};
  const int appPort = app_->LocalPort();
  app_->SetBroadcastCredentials(creds);
  // Differs from the app's credentials in the third number alone. It goes first, so if it got
  // through, Next would return it and the check for Zuki1 would fail.
  robot_->SendBroadcast("127.0.0.1", appPort, {2049, 1, 4}, Bytes("other"));
  robot_->SendBroadcast("127.0.0.1", appPort, creds, Bytes("Zuki1"));

  DatagramEvent e = Next(*app_);
  ASSERT_EQ(e.type, DatagramEventType::Broadcast);
  EXPECT_EQ(e.data, Bytes("Zuki1"));  // exactly the 5 bytes sent
  EXPECT_EQ(e.address, "127.0.0.1");
  EXPECT_EQ(e.port, robot_->LocalPort());

  app_->StopBroadcastReceive();
  robot_->SendBroadcast("127.0.0.1", appPort, creds, Bytes("late"));
  app_->Wait(50);
  EXPECT_EQ(app_->Poll().type, DatagramEventType::Nothing);
}

TEST_F(DatagramHostTest, ConnectionCarriesDataInOrderUntilDisconnect) {
  const int id = ConnectPair();
  EXPECT_TRUE(app_->IsConnected(id));
  // Each host numbers its own connections; this is the first one of a fresh robot host.
  const int robotSide = 1;
  for (const char* message : {"\x10\x01", "second", "third"})
    ASSERT_TRUE(robot_->Send(robotSide, Bytes(message)));
  for (const char* message : {"\x10\x01", "second", "third"}) {
    DatagramEvent e = Next(*app_);
    ASSERT_EQ(e.type, DatagramEventType::Data);
    EXPECT_EQ(e.connectionId, id);
    EXPECT_EQ(e.data, Bytes(message));
  }
  EXPECT_FALSE(robot_->Send(robotSide, std::vector<std::uint8_t>(DatagramHost::MaxMessageSize + 1)));

  robot_->Disconnect(robotSide);
  DatagramEvent e = Next(*app_);
  EXPECT_EQ(e.type, DatagramEventType::Disconnect);
  EXPECT_EQ(e.connectionId, id);
  EXPECT_FALSE(app_->IsConnected(id));
}

TEST_F(DatagramHostTest, SilentPeersAndUnansweredConnectsTimeOut) {
  const int id = ConnectPair();
  // The robot keeps its socket but stops answering: it is never polled again.
  now_ += 4.9;
  EXPECT_EQ(app_->Poll().type, DatagramEventType::Nothing);
  // The clock went from 100.0 to 104.9 without an event and now reaches 105.1, so the silence
  // limit lies between. A plain Poll is enough, since the event comes from the clock and not from
  // a datagram.
  now_ += 0.2;
  DatagramEvent e = app_->Poll();
  EXPECT_EQ(e.type, DatagramEventType::Disconnect);
  EXPECT_EQ(e.connectionId, id);

  robot_.reset();
  const int lonely = app_->Connect("127.0.0.1", 9);  // nothing answers there
  ASSERT_NE(lonely, 0);
  now_ += 5.0;
  e = app_->Poll();
  EXPECT_EQ(e.type, DatagramEventType::Disconnect);
  EXPECT_EQ(e.connectionId, lonely);
}

// A hand-made peer: duplicates and reordering are delivered once, in order; junk is ignored.
TEST_F(DatagramHostTest, ReorderedAndRepeatedDataIsDeliveredOnceInOrder) {
  app_ = DatagramHost::Open({.bindAddress = "127.0.0.1", .acceptIncoming = true});
  const int raw = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(app_->LocalPort()));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  auto send = [&](const std::vector<std::uint8_t>& bytes) {
    ::sendto(raw, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  };
  auto data = [](std::uint16_t sequence, const std::string& text) {
    DatagramPacket p{.kind = DatagramKind::Data, .token = 77, .sequence = sequence};
    p.payload = Bytes(text);
    return p.Encode();
  };
  send(DatagramPacket{.kind = DatagramKind::Connect, .token = 77}.Encode());
  ASSERT_EQ(Next(*app_).type, DatagramEventType::Connect);

  send({0xD6, 0x04, 0x00});  // cut short
  send(data(1, "b"));
  send(data(0, "a"));
  send(data(0, "a"));
  send(data(2, "c"));
  // Sequence 1 arrives early and is held; 0 then releases a and b, the repeated 0 is dropped, and
  // 2 follows as c. Four data packets thus give three events.
  std::string seen;
  for (int i = 0; i < 3; ++i) {
    DatagramEvent e = Next(*app_);
    ASSERT_EQ(e.type, DatagramEventType::Data);
    seen += std::string(e.data.begin(), e.data.end());
  }
  EXPECT_EQ(seen, "abc");
  app_->Wait(20);
  EXPECT_EQ(app_->Poll().type, DatagramEventType::Nothing);
  ::close(raw);
}

// The app's host only talks to robots it connected to: a stranger is turned away.
TEST_F(DatagramHostTest, UninvitedConnectionsAreRefused) {
  const int stranger = robot_->Connect("127.0.0.1", app_->LocalPort());
  ASSERT_NE(stranger, 0);
  app_->Wait(50);
  // The app gets no event, yet this poll is where the refusal goes out. Without it the robot would
  // wait in vain, as the standing clock cannot time the attempt out.
  EXPECT_EQ(app_->Poll().type, DatagramEventType::Nothing);
  DatagramEvent e = Next(*robot_);
  EXPECT_EQ(e.type, DatagramEventType::Disconnect);
  EXPECT_EQ(e.connectionId, stranger);
}

}  // namespace
