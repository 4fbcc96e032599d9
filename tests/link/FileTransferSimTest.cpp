#include <gtest/gtest.h>

#include "link/FileTransfer.h"
#include "sim/SimLinkFixture.h"

using namespace simtest;

namespace {

class FileTransferSimTest : public SimLinkTest {
protected:
  void SetUp() override {
    SimLinkTest::SetUp();
    MakeRobot();
    ASSERT_TRUE(Connect());
    finished_ = FileTransfer::TransferFinishedEvent.Subscribe(
        [this](const std::string& name, bool arrived) { done.push_back(name + (arrived ? " ok" : " failed")); });
  }
  static Bytes Pattern(std::size_t size, int seed) {
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return data;
  }
  // The file frames the robot received, in order.
  std::vector<sim::ReceivedFrame> FileFrames() const {
    std::vector<sim::ReceivedFrame> out;
    for (const auto& f : robot_->Received())
      if (f.command == 0x47 || f.command == 0x48) out.push_back(f);
    return out;
  }
  void RunUntilDone(std::size_t files) {
    for (int i = 0; i < 64 * 5 && done.size() < files; ++i) Frames(1);
  }

  std::vector<std::string> done;

private:
  engine::Subscription finished_;
};

}  // namespace

TEST_F(FileTransferSimTest, RobotStoresTwoFilesSentBackToBack) {
  Bytes snd = Pattern(600, 1), empty;
  FileTransfer::Send("snd", snd);
  FileTransfer::Send("0.ogg", empty);
  RunUntilDone(2);
  EXPECT_EQ(done, (std::vector<std::string>{"snd ok", "0.ogg ok"}));
  auto files = robot_->StoredFiles();
  EXPECT_EQ(files["snd"], snd);
  EXPECT_TRUE(files.count("0.ogg"));
  EXPECT_EQ(ErrorsText(), "");

  auto frames = FileFrames();
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(Hex(frames[0].body), "58 02 00 00 73 6E 64");
  const std::size_t sizes[] = {255, 255, 90};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(frames[1 + i].command, 0x48);
    EXPECT_EQ(frames[1 + i].body.size(), sizes[i]);
  }
  // Each chunk left only after the one before had been reported transmitted.
  for (std::size_t i = 2; i <= 3; ++i) EXPECT_GE(frames[i].time - frames[i - 1].time, 0.010) << i;
  EXPECT_EQ(frames[4].command, 0x47);  // the second file announced after the first finished
  EXPECT_TRUE(frames[5].body.empty());
}

TEST_F(FileTransferSimTest, LostLinkMidFileAndANewStartAfterReconnecting) {
  // Once the app knows the link is gone, no chunk goes out until it is back.
  bool down = false;
  int sentWhileDown = 0;
  auto state = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int s) { down = s == 0; });
  auto sent = ZukiInterface::SendCommandEvent.Subscribe([&](std::uint8_t c, const Bytes&) {
    if (down && (c == 0x47 || c == 0x48)) ++sentWhileDown;
  });
  FileTransfer::Send("long", Pattern(2000, 2));
  FileTransfer::Send("queued", Pattern(20, 3));
  Frames(3);
  robot_->DropLink(0.1);
  Frames(2);
  EXPECT_EQ(done, (std::vector<std::string>{"long failed", "queued failed"}));
  Frames(16);  // the robot advertises again
  ASSERT_TRUE(Connect());
  Bytes again = Pattern(300, 4);
  FileTransfer::Send("again", again);
  RunUntilDone(3);
  EXPECT_EQ(done.back(), "again ok");
  EXPECT_EQ(robot_->StoredFiles()["again"], again);
  EXPECT_FALSE(robot_->StoredFiles().count("long"));
  EXPECT_EQ(sentWhileDown, 0);
  // The robot saw at most the chunk that was on its way when the link dropped.
  for (const auto& f : robot_->Findings())
    if (f.error) {
      EXPECT_EQ(Hex({f.command}) + " " + f.rule, "48 frame sent while not connected and ready");
    }
  EXPECT_LE(robot_->ErrorCount(), 1);
}
