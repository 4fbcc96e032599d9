#include "link/FileTransfer.h"
#include "link/LinkFrame.h"

#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "engine/core/Time.h"
#include "support/FrameClock.h"

using namespace linktest;

namespace {

// The link with a connected robot whose transmit reports the test hands out one by one.
class FileTransferTest : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    Connection(2);
    finished_ = FileTransfer::TransferFinishedEvent.Subscribe(
        [this](const std::string& name, bool arrived) { done.push_back(name + (arrived ? " ok" : " failed")); });
  }
  void Connection(int state) {
    ZukiPlugin::onConnectionStateChanged(state);
    MainThreadRunner::RunPass();
  }
  // The plug-in reports frame `counter` transmitted.
  void Transmitted(int counter) {
    ZukiPlugin::onDataTransmitted(counter);
    MainThreadRunner::RunPass();
  }
  // Reports the frames sent so far that have not been reported yet (not those they cause).
  void TransmitAll() {
    const int sent = static_cast<int>(backend_.frames.size());
    while (reported_ < sent) Transmitted(reported_++);
  }
  static Bytes Pattern(std::size_t size) {
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    return data;
  }
  // The header and first bytes of frame `i`, or the whole frame when `bytes` is 0.
  std::string Frame(std::size_t i, std::size_t bytes = 0) const {
    const Bytes& f = backend_.frames.at(i);
    return HexOf(bytes ? Bytes(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, f.size()))) : f);
  }

  std::vector<std::string> done;
  int reported_ = 0;

private:
  engine::Subscription finished_;
};

}  // namespace

TEST_F(FileTransferTest, EachChunkWaitsForTheReportOfTheOneBefore) {
  Bytes data = Pattern(600);
  FileTransfer::Send("snd", data);
  ASSERT_EQ(backend_.frames.size(), 2u);
  EXPECT_EQ(Frame(0), "47 07 58 02 00 00 73 6E 64");
  Transmitted(0);  // the announcement's report: the chunk is still outstanding
  EXPECT_EQ(backend_.frames.size(), 2u);
  const std::size_t sizes[] = {255, 255, 90};
  std::size_t offset = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(backend_.frames.size(), 2 + i);
    const Bytes& chunk = backend_.frames[1 + i];
    EXPECT_EQ(chunk[0], 0x48);
    EXPECT_EQ(chunk[1], sizes[i]);
    EXPECT_TRUE(std::equal(chunk.begin() + 2, chunk.end(), data.begin() + static_cast<std::ptrdiff_t>(offset)));
    offset += sizes[i];
    EXPECT_TRUE(done.empty());
    Transmitted(static_cast<int>(1 + i));
  }
  EXPECT_EQ(done, (std::vector<std::string>{"snd ok"}));
  EXPECT_EQ(backend_.frames.size(), 4u);
  Transmitted(9);  // a report while nothing is queued changes nothing
  EXPECT_EQ(backend_.frames.size(), 4u);
  EXPECT_EQ(FileTransfer::Pending(), 0u);
}

TEST_F(FileTransferTest, NameLongerThanTheAnnouncementHoldsFailsWithoutChunks) {
  std::string umlauts;
  for (int i = 0; i < 252; ++i) umlauts += "\u00FC";  // one byte each on the wire
  struct Case {
    std::string name;
    bool sent;
  };
  for (const Case& c : {Case{std::string(251, 'n'), true}, Case{std::string(252, 'n'), false}, Case{umlauts, false}}) {
    SCOPED_TRACE(c.name.size());
    FileTransfer::Reset();
    backend_.frames.clear();
    done.clear();
    reported_ = 0;
    engine::LogCapture log;
    FileTransfer::Send("first", Pattern(10));  // with another file on its way the long name still fails at once
    FileTransfer::Send(c.name, Pattern(10));
    TransmitAll();
    if (c.sent) {
      ASSERT_EQ(backend_.frames.size(), 4u);
      EXPECT_EQ(Frame(2, 6), "47 FF 0A 00 00 00");
      EXPECT_EQ(Frame(3, 2), "48 0A");
      TransmitAll();
      EXPECT_EQ(done, (std::vector<std::string>{"first ok", c.name + " ok"}));
    } else {
      EXPECT_EQ(backend_.frames.size(), 2u);  // the first file's announcement and chunk only
      EXPECT_EQ(done, (std::vector<std::string>{c.name + " failed", "first ok"}));
      EXPECT_TRUE(log.ContainsPrefix("File transfer: name of "));
    }
  }
}

TEST_F(FileTransferTest, EmptyFileAndTwoFilesBackToBack) {
  FileTransfer::Send("a", {});
  FileTransfer::Send("bb", Pattern(300));
  EXPECT_EQ(backend_.Wire(), "47 05 00 00 00 00 61 | 48 00");
  TransmitAll();
  EXPECT_EQ(done, (std::vector<std::string>{"a ok"}));
  // The second file is announced only now, then chunked.
  EXPECT_EQ(Frame(2), "47 06 2C 01 00 00 62 62");
  EXPECT_EQ(Frame(3, 2), "48 FF");
  TransmitAll();
  EXPECT_EQ(Frame(4, 2), "48 2D");
  TransmitAll();
  EXPECT_EQ(done, (std::vector<std::string>{"a ok", "bb ok"}));
}

TEST_F(FileTransferTest, LostLinkFailsEveryQueuedFile) {
  engine::LogCapture log;
  FileTransfer::Send("one", Pattern(600));
  FileTransfer::Send("two", Pattern(10));
  TransmitAll();  // first chunk through, second outstanding
  Connection(0);
  EXPECT_EQ(done, (std::vector<std::string>{"one failed", "two failed"}));
  EXPECT_TRUE(log.Contains("File transfer: link lost, one failed"));
  // While disconnected a file fails at once and nothing is sent.
  std::size_t sent = backend_.frames.size();
  FileTransfer::Send("three", Pattern(10));
  EXPECT_EQ(done.back(), "three failed");
  EXPECT_TRUE(log.Contains("File transfer: no robot connected, three not sent"));
  EXPECT_EQ(backend_.frames.size(), sent);
  // Back on the link, a file starts over with its own announcement.
  Connection(2);
  FileTransfer::Send("four", Pattern(10));
  EXPECT_EQ(Frame(sent, 2), "47 08");
  EXPECT_EQ(Frame(sent + 1, 2), "48 0A");
  TransmitAll();
  EXPECT_EQ(done.back(), "four ok");
}

TEST_F(FileTransferTest, MissingTransmitReportFailsTheFile) {
  engine::LogCapture log;
  FileTransfer::Send("lost", Pattern(600));
  FileTransfer::Send("next", Pattern(5));
  Transmitted(0);  // the announcement; the chunk's report never comes
  const double step = testsupport::kFrameSeconds;
  testsupport::FrameClock clock(testsupport::FrameClock::Frame::ClockOnly);
  clock.AfterEachFrame([] { LinkFrame::Run(); });  // what the app hooks into every frame
  int frames = 0;
  for (; done.empty() && frames < testsupport::FrameClock::FramesIn(10); ++frames) clock.Frames(1);
  EXPECT_EQ(done, (std::vector<std::string>{"lost failed"}));
  EXPECT_GE(frames * step, FileTransfer::transmitTimeoutSeconds);
  EXPECT_LE(frames * step, FileTransfer::transmitTimeoutSeconds + step);
  EXPECT_TRUE(log.Contains("File transfer: no transmit report for lost, failed"));
  // The next file goes on at once; the late report of the lost chunk is taken for nothing.
  EXPECT_EQ(Frame(2), "47 08 05 00 00 00 6E 65 78 74");
  Transmitted(1);
  EXPECT_EQ(backend_.frames.size(), 4u);
  TransmitAll();
  EXPECT_EQ(done, (std::vector<std::string>{"lost failed", "next ok"}));
}

TEST_F(FileTransferTest, TestSendIsAHundredAlphabetLines) {
  FileTransfer::TestSend();
  EXPECT_EQ(Frame(0, 6), "47 15 8C 0A 00 00");  // 2700 bytes, "test textfile.txt"
  EXPECT_EQ(Frame(1, 5), "48 FF 41 42 43");
  for (int round = 0; round < 20 && done.empty(); ++round) TransmitAll();
  EXPECT_EQ(done, (std::vector<std::string>{"test textfile.txt ok"}));
  EXPECT_EQ(backend_.frames.back()[1], 2700 % 255);
}
