/*
 * Pins the bytes that the ZukiInterface builders put on the wire: a command byte, a length byte
 * and the body. Cases holds a table of calls with their expected hex, and one test runs through
 * it, clearing the captured frames before each call. The remaining tests cover what depends on
 * state or fails: the block's generation, the clock, cached loudness and sounds, refused input and
 * the log text. They share the backend's frame list, so what was sent earlier in a test stays
 * there until it is cleared.
 */
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "LinkFixture.h"

using namespace linktest;

namespace {

// One send may call several builders or produce several frames; wire lists those frames in the
// order they were sent.
struct BuilderCase {
  const char* name;
  std::function<void()> send;
  const char* wire;  // frames as hex, " | " between frames
};

// Consecutive values make a dropped, doubled or swapped byte visible where a body is split.
// Range(0x41, 30) runs from 41 to 5E.
Bytes Range(int from, int count) {
  Bytes b;
  for (int i = 0; i < count; ++i) b.push_back(static_cast<std::uint8_t>(from + i));
  return b;
}

// Takes the characters without the closing zero, so HELLO gives five bytes.
Bytes Text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// Negative numbers go out in two's complement: -100 is 9C in one byte and FF 9C in two. Two-byte
// numbers go high byte first, as 300 becomes 01 2C, while the file size in StartFileTransfer goes
// low byte first. SetZukiName cuts at 16 characters and turns a non-ASCII character into one 3F,
// though it takes two bytes in the source string. SetLed fills a short colour up with zeros.
const std::vector<BuilderCase>& Cases() {
  using Z = ZukiInterface;
  // Long bodies are split at 17 bytes. The SSID and password end in a zero that counts: 16
  // characters still fit one frame, 20 make 21 bytes and so 17 + 4, and a 17-character password
  // leaves the zero alone in a second frame. LoadCustomText spends three of the 17 bytes on a
  // header with the offset and count, so 30 characters go as 14, 14 and 2 at offsets 00, 0E and
  // 1C.
  static const std::vector<BuilderCase> cases = {
      {"RequestZukiConfiguration", [] { Z::RequestZukiConfiguration(); }, "01 00"},
      {"FirmwareUpdate", [] { Z::FirmwareUpdate(true, false); }, "03 02 01 00"},
      {"FirmwareUpdateGetIP", [] { Z::FirmwareUpdateGetIP(); }, "03 01 03"},
      {"FirmwareUpdateDisconnect", [] { Z::FirmwareUpdateDisconnect(); }, "03 01 04"},
      {"MountUSB", [] { Z::MountUSB(true); }, "04 01 01"},
      {"SetZukiName", [] { Z::SetZukiName("Rover"); }, "06 05 52 6F 76 65 72"},
      {"SetZukiNameCutTo16", [] { Z::SetZukiName("ABCDEFGHIJKLMNOPQR"); },
       "06 10 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50"},
      {"SetZukiNameNonAscii", [] { Z::SetZukiName("Zo\xC3\xAB"); }, "06 03 5A 6F 3F"},
      {"SetZukiNameEmpty", [] { Z::SetZukiName(""); }, "06 00"},
      {"RequestFirmwareVersion", [] { Z::RequestFirmwareVersion(); }, "07 00"},
      {"StartLongTest", [] { Z::StartLongTest(30); }, "08 01 1E"},
      {"WiFiScan", [] { Z::WiFiScan(); }, "0A 00"},
      {"RequestBattery", [] { Z::RequestBattery(); }, "10 00"},
      {"SoundLoudnessQuery", [] { Z::SoundLoudness(false, 40); }, "12 01 00"},
      {"SoundLoudnessSet", [] { Z::SoundLoudness(true, 40); }, "12 02 01 28"},
      {"SetApplication", [] { Z::SetApplication(1); }, "20 01 01"},
      {"SetRunCommand", [] { Z::SetRunCommand(0); }, "30 01 00"},
      {"SetCurrentState", [] { Z::SetCurrentState(7); }, "31 01 07"},
      {"RequestWiFiStatus", [] { Z::RequestWiFiStatus(); }, "40 00"},
      {"SetWiFi", [] { Z::SetWiFi("ab", "xyz"); }, "41 07 02 61 62 03 78 79 7A"},
      {"SetWiFiManager", [] { Z::SetWiFiManager(1); }, "43 01 01"},
      {"SetWiFiSSIDEmpty", [] { Z::SetWiFiSSID(""); }, "45 01 00"},
      {"SetWiFiSSID20", [] { Z::SetWiFiSSID("ABCDEFGHIJKLMNOPQRST"); },
       "45 11 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 | 45 04 52 53 54 00"},
      {"SetWiFiSSID16", [] { Z::SetWiFiSSID("ABCDEFGHIJKLMNOP"); },
       "45 11 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 00"},
      {"SetWiFiPassword17", [] { Z::SetWiFiPassword("ABCDEFGHIJKLMNOPQ"); },
       "46 11 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 | 46 01 00"},
      {"StartFileTransfer", [] { Z::StartFileTransfer(0x01020304, "3.ogg"); }, "47 09 04 03 02 01 33 2E 6F 67 67"},
      {"FileTransferChunk", [] { Z::FileTransferChunk(Bytes{9, 8}); }, "48 02 09 08"},
      {"ModuleUpdate", [] { Z::ModuleUpdate(0x21, 3); }, "49 02 21 03"},
      {"SetMotor", [] { Z::SetMotor(1, -100); }, "50 02 01 9C"},
      {"SetServo", [] { Z::SetServo(2, -90); }, "51 02 02 A6"},
      {"SetMatrix", [] { Z::SetMatrix(Range(1, 9), 3); }, "52 09 01 02 03 04 05 06 07 08 03"},
      {"SetLed", [] { Z::SetLed(2, 1, Bytes{255, 128, 0}); }, "53 05 02 01 FF 80 00"},
      {"SetLedShortColour", [] { Z::SetLed(0, 1, Bytes{7}); }, "53 05 00 01 07 00 00"},
      {"SetAnimation", [] { Z::SetAnimation(4, 1, 255, 2, 0, 1, 5, 300); }, "54 09 04 01 FF 02 00 01 05 01 2C"},
      {"LoadCustomAnimationFrame", [] { Z::LoadCustomAnimationFrame(1, 2, 3, Range(0, 16)); },
       "55 11 1D 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"},
      {"LoadCustomText30", [] { Z::LoadCustomText(1, Range(0x41, 30)); },
       "56 11 01 00 0E 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E | "
       "56 11 01 0E 0E 4F 50 51 52 53 54 55 56 57 58 59 5A 5B 5C | 56 05 01 1C 02 5D 5E"},
      {"LoadCustomTextEmpty", [] { Z::LoadCustomText(1, Bytes{}); }, ""},
      {"LoadCustomImage", [] { Z::LoadCustomImage(1, 3, Range(0, 16)); },
       "57 11 07 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"},
      {"SetDisplayImageForever", [] { Z::SetDisplayImage(6, 0, Z::DisplayImageCustom, 2, Z::DisplayImageForever); },
       "58 06 06 00 FF 02 FF FF"},
      {"SetDisplayText", [] { Z::SetDisplayText(6, 1, 0, 12, 150); }, "59 06 06 01 00 0C 00 96"},
      {"DisplayStop", [] { Z::DisplayStop(2); }, "5A 01 02"},
      {"MotorAngleAction", [] { Z::MotorAngleAction(7, 2, 360, true); }, "5B 05 02 07 01 68 01"},
      {"RequestSounds", [] { Z::RequestSounds(); }, "60 00"},
      {"PlaySound", [] { Z::PlaySound(3); }, "61 01 03"},
      {"RequestUserSounds", [] { Z::RequestUserSounds(); }, "64 00"},
      {"PlayUserSound", [] { Z::PlayUserSound(2); }, "65 01 02"},
      {"SetServoZero", [] { Z::SetServoZero(1); }, "66 01 01"},
      {"RequestIrs", [] { Z::RequestIrs(); }, "70 00"},
      {"PlayIrByte", [] { Z::PlayIr(std::uint8_t{4}); }, "71 01 04"},
      {"PlayIrInt", [] { Z::PlayIr(5); }, "71 01 05"},
      {"DeleteIr", [] { Z::DeleteIr(std::uint8_t{4}); }, "72 01 04"},
      {"RecordIrs", [] { Z::RecordIrs(); }, "73 00"},
      {"RequestLightLevel", [] { Z::RequestLightLevel(1); }, "80 01 01"},
      {"RequestSoundLevel", [] { Z::RequestSoundLevel(1); }, "81 01 01"},
      {"RequestMotion", [] { Z::RequestMotion(1); }, "83 01 01"},
      {"RequestUltrasonic", [] { Z::RequestUltrasonic(1); }, "84 01 01"},
      {"RequestButton", [] { Z::RequestButton(1); }, "85 01 01"},
      {"RequestLinetracker", [] { Z::RequestLinetracker(1); }, "86 01 01"},
      {"RequestAccelerometer", [] { Z::RequestAccelerometer(1); }, "87 01 01"},
      {"RequestAccelerometerGyro", [] { Z::RequestAccelerometerGyro(1); }, "89 01 01"},
      {"SetTune", [] { Z::SetTune(9, 2, 120); }, "92 03 02 78 09"},
      {"UploadCustomTune18",
       [] {
         std::vector<std::array<std::uint8_t, 2>> tune;
         // Each pair is packed into one byte, with the second value in the top three bits and the
         // first in the low five: pair 7 is 7 * 32 + 7 = E7, and pair 8 wraps to 08. A frame
         // starts with the index of its first pair and takes 16 pairs, so pairs 16 and 17 go in a
         // second frame that starts with 10.
         for (int i = 0; i < 18; ++i) tune.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 8)});
         Z::UploadCustomTune(tune);
       },
       "93 11 00 00 21 42 63 84 A5 C6 E7 08 29 4A 6B 8C AD CE EF | 93 03 10 10 31"},
      {"PlayNote", [] { Z::PlayNote(12); }, "94 01 0C"},
      {"SetMotorAction", [] { Z::Zuki_1_1_SetMotor(5, 1, -100, 89, 65000); }, "A0 08 05 01 FF 9C 00 59 FD E8"},
      {"SetServoAction", [] { Z::Zuki_1_1_SetServo(3, 0, -45); }, "A1 04 03 00 FF D3"},
      {"SetLedAction", [] { Z::Zuki_1_1_SetLed(1, 2, 10, 20, 30, 0xFFFF, 255); }, "A2 08 01 02 0A 14 1E FF FF FF"},
      {"SetLedScreen", [] { Z::Zuki_1_1_SetLedScreen(2, 0, Range(1, 8), 65000); },
       "A3 0C 02 00 01 02 03 04 05 06 07 08 FD E8"},
      {"PlaySoundAction", [] { Z::Zuki_1_1_PlaySound(2, 300); }, "A4 02 02 2C"},
      {"PlayRecordedSound", [] { Z::Zuki_1_1_PlayRecordedSound(2, 1); }, "A5 02 02 01"},
      {"SetDrive", [] { Z::Zuki_1_1_SetDrive(8, 3, 2, 100, 89, 500); }, "A6 09 08 03 02 00 64 00 59 01 F4"},
      {"SetLedScreenText5",
       [] {
         // Both calls take the whole text. The first sends six header bytes, the last being the
         // text length, and up to 11 characters; five fit, so the second call sends no frame.
         Z::Zuki_1_1_SetLedScreenText1(1, 0, 0, 2, 5, Text("HELLO"));
         Z::Zuki_1_1_SetLedScreenText2(Text("HELLO"));
       },
       "A7 0B 01 00 00 02 05 05 48 45 4C 4C 4F"},
      {"SetLedScreenText30",
       [] {
         // The text is cut to 28 characters, 11 in the first frame and 17 in the second. The
         // length byte says 1C, and 5D and 5E are dropped.
         Z::Zuki_1_1_SetLedScreenText1(1, 0, 0, 2, 5, Range(0x41, 30));
         Z::Zuki_1_1_SetLedScreenText2(Range(0x41, 30));
       },
       "A7 11 01 00 00 02 05 1C 41 42 43 44 45 46 47 48 49 4A 4B | "
       "A8 11 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A 5B 5C"},
      {"SetLedScreenText12",
       [] {
         // One character more than the first frame holds, which gives the shortest possible second
         // frame.
         Z::Zuki_1_1_SetLedScreenText1(1, 0, 0, 2, 5, Range(0x41, 12));
         Z::Zuki_1_1_SetLedScreenText2(Range(0x41, 12));
       },
       "A7 11 01 00 00 02 05 0C 41 42 43 44 45 46 47 48 49 4A 4B | A8 01 4C"},
      {"SetLinetracker", [] { Z::Zuki_1_1_SetLinetracker(4, 0, 3, 1, 60, 300, 20); }, "A9 09 04 00 03 01 3C 01 2C 00 14"},
      {"GyroAssistedTurn", [] { Z::GyroAssistedTurn(4, 0, 3, 1, 50, 89, -90); }, "AA 0A 04 00 03 01 00 32 00 59 FF A6"},
      {"SetDriveSteering", [] { Z::Zuki_1_1_SetDriveSteering(8, 3, 0, 100, 89, 500, 20); },
       "AB 0A 08 03 00 00 64 00 59 01 F4 14"},
      {"SetTurn", [] { Z::SetTurn(4, 3, 1, 50, 89, 180); }, "AC 09 04 03 01 00 32 00 59 00 B4"},
      {"ProximityTrigger", [] { Z::Zuki_1_1_SetProximityTrigger(3, 0, 1, 20); }, "B0 04 03 00 01 14"},
      {"ButtonTrigger", [] { Z::Zuki_1_1_SetButtonTrigger(3, 1, 255); }, "B1 03 03 01 FF"},
      {"LightTrigger", [] { Z::Zuki_1_1_SetLightTrigger(3, 0, 1, 300); }, "B2 05 03 00 01 2C 01"},
      {"MotionTrigger", [] { Z::Zuki_1_1_SetMotionTrigger(3, 0, 1); }, "B3 03 03 00 01"},
      {"SoundTrigger", [] { Z::Zuki_1_1_SetSoundTrigger(3, 0, 0, 60); }, "B4 04 03 00 00 3C"},
      {"LinetrackerTrigger", [] { Z::Zuki_1_1_SetLinetrackerTrigger(3, 0, 1); }, "B5 03 03 00 01"},
      {"AccelerometerTrigger", [] { Z::Zuki_1_1_SetAccelerometerTrigger(3, 0, 2); }, "B6 03 03 00 02"},
  };
  return cases;
}

class ZukiBuilders : public LinkTest {};

// Makes the cache read as a first-generation block.
void ReportVersion(const std::string& version) {
  Bytes body(version.begin(), version.end());
  // The version arrives as plain text in the body of a 0x07 reply.
  ZukiInterface::ParseCommand(0x07, body);
  // Runs any step that parsing queued, so the version is in place before the caller goes on.
  MainThreadRunner::RunPass();
}

}  // namespace

TEST_F(ZukiBuilders, EveryBuilderSendsItsGoldenBytes) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Wire joins every captured frame, so frames left from the previous case would spoil the
    // comparison.
    backend_.frames.clear();
    c.send();
    EXPECT_EQ(backend_.Wire(), c.wire);
  }
}

TEST_F(ZukiBuilders, FirstGenerationDistancesGoInTensHalvesToEven) {
  ReportVersion("1.3.0");
  // Without a first-generation version the distance goes out undivided, 65000 as FD E8, and the
  // values below would not apply.
  ASSERT_FALSE(ZukiInterface::Zuki_2());
  // Distances are divided by ten: 65000 gives 6500, which is 19 64. Ties go to the even number, so
  // 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2, or FF FE; 1.4 is no tie and becomes 1.
  struct Case {
    int distance;
    const char* bytes;
  } cases[] = {{65000, "19 64"}, {25, "00 02"}, {35, "00 04"}, {14, "00 01"}, {-25, "FF FE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    backend_.frames.clear();
    ZukiInterface::Zuki_1_1_SetMotor(5, 1, -100, 89, c.distance);
    ZukiInterface::Zuki_1_1_SetDrive(5, 1, 0, 100, 89, c.distance);
    ZukiInterface::Zuki_1_1_SetDriveSteering(5, 1, 0, 100, 89, c.distance, 0);
    // The lines below index three frames, so a missing one must end the test here.
    ASSERT_EQ(backend_.frames.size(), 3u);
    // In the motor and drive frames the distance is the last two bytes.
    EXPECT_EQ(HexOf(Bytes(backend_.frames[0].end() - 2, backend_.frames[0].end())), c.bytes);
    EXPECT_EQ(HexOf(Bytes(backend_.frames[1].end() - 2, backend_.frames[1].end())), c.bytes);
    // Here one more byte, the last argument, follows the distance, so the slice ends one byte
    // earlier.
    EXPECT_EQ(HexOf(Bytes(backend_.frames[2].end() - 3, backend_.frames[2].end() - 1)), c.bytes);
  }
}

TEST_F(ZukiBuilders, SendTimeWritesLow32BitsOfSecondsAndHalfHourOffset) {
  // The body is four bytes of whole seconds, low byte first, then the offset in half hours as a
  // signed byte. 1700000000 is 6553F100 in hex and goes out as 00 F1 53 65; the 999 milliseconds
  // are dropped, not rounded up. 5000000000 needs 33 bits, and its low 32 are 2A05F200.
  struct Case {
    long long ms;
    int offsetMinutes;
    const char* wire;
  } cases[] = {
      {1'700'000'000'999LL, 60, "05 05 00 F1 53 65 02"},
      {1'700'000'000'000LL, -330, "05 05 00 F1 53 65 F5"},  // -5:30 is -11 half hours
      {1'700'000'000'000LL, 45, "05 05 00 F1 53 65 02"},    // 1.5 half hours: tie to even 2
      {1'700'000'000'000LL, 15, "05 05 00 F1 53 65 00"},    // 0.5: tie to even 0
      {5'000'000'000'000LL, 0, "05 05 00 F2 05 2A 00"},     // past 2038: the low 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wire);
    // The lambda refers to the current case by reference, so it is valid only while the table
    // exists.
    engine::WallClock::SetSource([&] { return engine::WallTime{c.ms, c.offsetMinutes}; });
    backend_.frames.clear();
    ZukiInterface::SendTime();
    EXPECT_EQ(backend_.Wire(), c.wire);
  }
  // The last source still refers to the table above, so it must be dropped before the test
  // returns.
  engine::WallClock::SetSource(nullptr);
}

TEST_F(ZukiBuilders, SoundLoudnessCachesOnlyWhenSet) {
  // With false the call is a query: the 40 is not sent, and it must not reach the cache either.
  ZukiInterface::SoundLoudness(false, 40);
  EXPECT_EQ(ZukiInterface::loudness(), 0);
  ZukiInterface::SoundLoudness(true, 40);
  EXPECT_EQ(ZukiInterface::loudness(), 40);
}

TEST_F(ZukiBuilders, DeleteSoundSendsThenClearsItsBit) {
  ZukiInterface::SetUserSounds(0b1010'0101);
  // Clears bit 2, so 1010'0101 becomes 1010'0001 and the other sounds stay marked.
  ZukiInterface::DeleteSound(2);
  EXPECT_EQ(ZukiInterface::userSounds(), 0b1010'0001);
  ZukiInterface::DeleteSound(9);  // past the mask: sent, cache unchanged
  EXPECT_EQ(ZukiInterface::userSounds(), 0b1010'0001);
  // Just the two deletions are on the wire, so SetUserSounds changes the cache without sending.
  EXPECT_EQ(backend_.Wire(), "62 01 02 | 62 01 09");
}

TEST_F(ZukiBuilders, BadPicturesFailBeforeSending) {
  // A matrix needs eight bytes. Seven throw, while the nine in the table are accepted and the
  // ninth is left out.
  EXPECT_THROW(ZukiInterface::SetMatrix(Bytes(7, 0), 0), std::invalid_argument);
  // A colour may be shorter than three bytes and is then filled up, but a fourth byte throws.
  EXPECT_THROW(ZukiInterface::SetLed(0, 1, Bytes(4, 0)), std::invalid_argument);
  EXPECT_TRUE(backend_.frames.empty());
}

TEST_F(ZukiBuilders, FramesAndLogLines) {
  engine::LogCapture log;
  // The return value numbers the commands sent, counting from 0 in a fresh test.
  EXPECT_EQ(ZukiInterface::SendCommand(0x10, {}), 0);
  EXPECT_EQ(ZukiInterface::SendCommand(0xA6, Bytes{1, 0x0A, 0xFF}), 1);
  // 255 is the longest body that the single length byte can state; with the two header bytes the
  // frame has 257.
  Bytes big(255, 0xEE);
  EXPECT_EQ(ZukiInterface::SendCommand(0x48, big), 2);
  ASSERT_EQ(backend_.frames.size(), 3u);
  EXPECT_EQ(HexOf(backend_.frames[0]), "10 00");
  EXPECT_EQ(backend_.frames[2].size(), 257u);
  EXPECT_EQ(backend_.frames[2][1], 0xFF);
  EXPECT_TRUE(log.Contains("Sending command: 10 data: "));
  EXPECT_TRUE(log.Contains("Sending command: A6 data: 01-0A-FF"));
}

TEST_F(ZukiBuilders, OverlongBodyIsRefusedNotWrapped) {
  engine::LogCapture log;
  // A length of 256 would wrap to 00 in one byte and the receiver would take the body for new
  // frames, so the command is refused with -1 and nothing is sent.
  EXPECT_EQ(ZukiInterface::SendCommand(0x48, Bytes(256, 1)), -1);
  EXPECT_TRUE(backend_.frames.empty());
  EXPECT_TRUE(log.Contains("SendCommand refused: command 48 body of 256 bytes is longer than 255"));
  // The two length bytes count as well: 1 + 200 + 1 + 60 = 262, over the limit although each
  // string fits by itself.
  ZukiInterface::SetWiFi(std::string(200, 'a'), std::string(60, 'b'));
  EXPECT_TRUE(backend_.frames.empty());
}

TEST_F(ZukiBuilders, PasswordBodiesNeverReachTheLog) {
  engine::LogCapture log;
  int sent = 0;
  auto sub = ZukiInterface::SendCommandEvent.Subscribe([&](std::uint8_t, const Bytes&) { ++sent; });
  ZukiInterface::SetWiFiPassword("secret123");
  ZukiInterface::SetWiFi("HomeNet", "secret123");
  EXPECT_TRUE(log.Contains("Sending command: 46"));
  EXPECT_TRUE(log.Contains("Sending command: 41"));
  // Looks for the word data and not for the password, because a body is logged as hex and the
  // plain text would not be found even if it had leaked.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("data"), std::string::npos) << line;
  // Leaving the body out affects the log alone: subscribers are still called once for each
  // command.
  EXPECT_EQ(sent, 2);
}
