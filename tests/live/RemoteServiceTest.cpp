#include "live/RemoteService.h"

#include <gtest/gtest.h>

#include "link/LinkFixture.h"

using namespace linktest;

namespace {

class RemoteServiceTest : public LinkTest {
protected:
  // A cache whose first flush (all 28 entries) has been sent and forgotten.
  RemoteService Flushed() {
    RemoteService cache;
    cache.Send();
    backend_.frames.clear();
    return cache;
  }
};

}  // namespace

TEST_F(RemoteServiceTest, FirstFlushSendsAllEntriesInTableOrder) {
  RemoteService cache;
  cache.Send();
  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) expected.push_back(HexOf({0x50, 2, std::uint8_t(i), 0}));
  for (int i = 0; i < 6; ++i) expected.push_back(HexOf({0x51, 2, std::uint8_t(i), 0}));
  for (int i = 0; i < 8; ++i) expected.push_back(HexOf({0x52, 9, 0, 0, 0, 0, 0, 0, 0, 0, std::uint8_t(i)}));
  for (int i = 0; i < 8; ++i) expected.push_back(HexOf({0x53, 5, std::uint8_t(i), 0, 0, 0, 0}));
  std::vector<std::string> sent;
  for (const auto& f : backend_.frames) sent.push_back(HexOf(f));
  EXPECT_EQ(sent, expected);
  backend_.frames.clear();
  cache.Send();
  EXPECT_TRUE(backend_.frames.empty());  // nothing changed, nothing resent
}

TEST_F(RemoteServiceTest, BurstSendsOneCommandPerChangedEntryWithTheLastValue) {
  RemoteService cache = Flushed();
  cache.SetMotor(0, 30);
  cache.SetMotor(0, -50);
  cache.SetMotor(1, 30);
  cache.SetMotor(1, 0);  // back to the sent value: the flag stays, 0 goes out again
  cache.SetMotor(2, 0);  // equal to the cache: nothing
  cache.SetServo(5, 100);
  cache.SetMatrix(7, {1, 2, 3, 4, 5, 6, 7, 8});
  cache.SetLedOn(3, true);
  cache.SetLedColor(3, engine::Color(1, 0.5f, 0.1f, 1));
  cache.Send();
  EXPECT_EQ(backend_.Wire(),
            "50 02 00 CE | 50 02 01 00 | 51 02 05 64 | 52 09 01 02 03 04 05 06 07 08 07 | 53 05 03 01 FF 80 1A");
}

TEST_F(RemoteServiceTest, ValuesAreNarrowedAndComparedAsTheRobotSeesThem) {
  RemoteService cache = Flushed();
  cache.SetMotor(0, 300);  // low byte 44
  EXPECT_EQ(cache.motors[0], 44);
  cache.Send();
  backend_.frames.clear();
  cache.SetMotor(0, 44);
  cache.SetServo(0, 256);                          // low byte 0: the cached value
  cache.SetMatrix(0, std::vector<std::uint8_t>(8));  // equal bytes in a new array
  cache.SetLedColor(0, engine::Color(0, 0, 0, 0) + engine::Color(1e-6f, 0, 0, 0));  // below the threshold
  cache.Send();
  EXPECT_TRUE(backend_.frames.empty());
  // Alpha alone flags the LED; the same colour bytes and switch state go out again.
  cache.SetLedColor(1, engine::Color(0, 0, 0, 1));
  cache.Send();
  EXPECT_EQ(backend_.Wire(), "53 05 01 00 00 00 00");
}

TEST_F(RemoteServiceTest, WrongIndicesAndMatrixSizesAreRefused) {
  engine::LogCapture log;
  RemoteService cache = Flushed();
  cache.SetMotor(6, 10);
  cache.SetLedOn(-1, true);
  cache.SetMatrix(0, {1, 2, 3});
  cache.Send();
  EXPECT_TRUE(backend_.frames.empty());
  EXPECT_TRUE(log.Contains("RemoteService: motor index 6 out of range"));
  EXPECT_TRUE(log.Contains("RemoteService: LED index -1 out of range"));
  EXPECT_TRUE(log.Contains("RemoteService: matrix 0 needs 8 rows, got 3"));
}
