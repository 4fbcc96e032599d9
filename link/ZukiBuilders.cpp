// The command builders of ZukiInterface: one body layout per command.
#include <cmath>
#include <stdexcept>

#include "engine/core/Numeric.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "link/ZukiCache.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

namespace {

using Bytes = ZukiInterface::Bytes;

// A body under construction: one-byte fields take an argument's low 8 bits, 16-bit fields its
// low 16 bits (two's complement for negative values).
class Body {
public:
  Body& U8(long long v) { bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF)); return *this; }
  // 300 (0x012C) goes out as 01 2C here and as 2C 01 from U16LE; -1 gives FF FF in both.
  Body& U16BE(long long v) { return U8(v >> 8).U8(v); }
  Body& U16LE(long long v) { return U8(v).U8(v >> 8); }
  Body& U32LE(long long v) { return U8(v).U8(v >> 8).U8(v >> 16).U8(v >> 24); }
  Body& Append(const Bytes& data, std::size_t from = 0, std::size_t count = static_cast<std::size_t>(-1)) {
    // Checked first, since data.size() - from would wrap around for a start past the end. The
    // default count is the largest size_t and is cut to what remains.
    if (from >= data.size()) return *this;
    count = std::min(count, data.size() - from);
    bytes_.insert(bytes_.end(), data.begin() + static_cast<long>(from), data.begin() + static_cast<long>(from + count));
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }
  int Send(std::uint8_t command) const { return ZukiInterface::SendCommand(command, bytes_); }

private:
  Bytes bytes_;
};

// Exactly `size` bytes of `data`: a short picture is completed with dark (zero) bytes rather
// than sent as a frame of the wrong length.
Bytes Padded(const Bytes& data, std::size_t size) {
  // Longer data is cut to size, so the fields that follow it keep their place in the frame.
  Bytes out(size, 0);
  std::copy_n(data.begin(), std::min(size, data.size()), out.begin());
  return out;
}

int SendEmpty(std::uint8_t command) { return ZukiInterface::SendCommand(command, {}); }
void SendIndex(std::uint8_t command, long long index) { Body().U8(index).Send(command); }

// A first-generation main block takes drive distances in tens.
int DriveDistance(int distance) {
  if (ZukiInterface::Zuki_2()) return distance;
  // Divided as floating point so that it rounds to the nearest ten: 127 becomes 13, where integer
  // division would give 12.
  return engine::RoundToInt<int>(distance / 10.0);
}

// The 9 bytes shared by 0xA6 and 0xAB.
Body DriveBody(int id, int index, int reverse, int speed, int wheel, int distance) {
  // Returned unsent, so that Zuki_1_1_SetDriveSteering can add its byte first. The distance is
  // scaled here, so callers pass it unscaled.
  Body b;
  b.U8(id).U8(index).U8(reverse).U16BE(speed).U16BE(wheel).U16BE(DriveDistance(distance));
  return b;
}

constexpr std::size_t kWiFiPiece = 17;
constexpr std::size_t kCustomTextPiece = 14;
constexpr std::size_t kTunePiece = 16;
constexpr std::size_t kMatrixTextFirst = 11;
constexpr std::size_t kMatrixTextMax = 28;

}  // namespace

// The last piece may be shorter: 40 bytes in pieces of 17 go out as 17, 17 and 6. Pieces carry no
// position, so their order matters; empty data sends nothing.
void ZukiInterface::SendPieces(std::uint8_t command, const Bytes& data, std::size_t piece) {
  for (std::size_t at = 0; at < data.size(); at += piece) Body().Append(data, at, piece).Send(command);
}

// ---- System and connection ---------------------------------------------------------------------

void ZukiInterface::RequestZukiConfiguration() { SendEmpty(0x01); }
void ZukiInterface::RequestZukiConfigurationIfReady() {
  if (ZukiPlugin::LinkReady()) RequestZukiConfiguration();
}
// Command 0x03 has two body shapes: the two flags here, or the single byte 3 or 4 in the next two
// methods.
void ZukiInterface::FirmwareUpdate(bool start, bool local) { Body().U8(start).U8(local).Send(0x03); }
void ZukiInterface::FirmwareUpdateGetIP() { SendIndex(0x03, 3); }
void ZukiInterface::FirmwareUpdateDisconnect() { SendIndex(0x03, 4); }
void ZukiInterface::MountUSB(bool mount) { SendIndex(0x04, mount); }

void ZukiInterface::SendTime() {
  const engine::WallTime now = engine::WallClock::Now();
  // Seconds in 64 bits (truncated toward zero), sent as the low 32.
  const long long seconds = now.utcMilliseconds / 1000;
  // The offset travels in half hours as one signed byte: 330 minutes gives 11, and -300 gives -10,
  // sent as 0xF6.
  const int halfHours = engine::RoundToInt<int>(now.utcOffsetMinutes / 30.0);
  Body().U32LE(seconds).U8(halfHours).Send(0x05);
}

void ZukiInterface::SetZukiName(const std::string& name) {
  Bytes ascii = engine::AsciiBytes(engine::Utf8Prefix(name, 16));
  SendCommand(0x06, ascii);
}

void ZukiInterface::RequestFirmwareVersion() { SendEmpty(0x07); }
void ZukiInterface::StartLongTest(int minutes) { SendIndex(0x08, minutes); }
void ZukiInterface::WiFiScan() { SendEmpty(0x0A); }
void ZukiInterface::RequestBattery() { SendEmpty(0x10); }

void ZukiInterface::SoundLoudness(bool set, int loudness) {
  // Without set, a lone 0 is sent and loudness is ignored; the cached value changes only in the
  // other branch, at once and without a confirmation.
  if (!set) {
    SendIndex(0x12, 0);
    return;
  }
  Body().U8(1).U8(loudness).Send(0x12);
  ZukiCache::Get().loudness = loudness;
}

void ZukiInterface::SetApplication(std::uint8_t application) { SendIndex(0x20, application); }
void ZukiInterface::SetRunCommand(std::uint8_t run) { SendIndex(0x30, run); }
void ZukiInterface::SetCurrentState(std::uint8_t state) { SendIndex(0x31, state); }

// ---- Wi-Fi of the robot ------------------------------------------------------------------------

void ZukiInterface::RequestWiFiStatus() { SendEmpty(0x40); }

// Each string follows its own length byte: "ab" and "xyz" become 02 61 62 03 78 79 7A. A string
// has to stay below 256 bytes for its length to fit.
void ZukiInterface::SetWiFi(const std::string& ssid, const std::string& password) {
  const Bytes s = engine::AsciiBytes(ssid), p = engine::AsciiBytes(password);
  Body().U8(static_cast<long long>(s.size())).Append(s).U8(static_cast<long long>(p.size())).Append(p).Send(0x41);
}

void ZukiInterface::SetWiFiManager(std::uint8_t state) { SendIndex(0x43, state); }

void ZukiInterface::SetWiFiSSID(const std::string& ssid) {
  Bytes text = engine::AsciiBytes(ssid);
  // The closing zero travels with the text, so a 20-byte name takes two frames (17 and 4 bytes)
  // and an empty name still sends one.
  text.push_back(0);
  SendPieces(0x45, text, kWiFiPiece);
}

void ZukiInterface::SetWiFiPassword(const std::string& password) {
  Bytes text = engine::AsciiBytes(password);
  text.push_back(0);
  SendPieces(0x46, text, kWiFiPiece);
}

// ---- Files and module firmware -----------------------------------------------------------------

int ZukiInterface::StartFileTransfer(std::uint32_t length, const std::string& name) {
  // The name has no length byte or terminator; it runs to the end of the body. A length of 1000
  // (0x3E8) goes ahead of it as E8 03 00 00.
  return Body().U32LE(length).Append(engine::AsciiBytes(name)).Send(0x47);
}

int ZukiInterface::FileTransferChunk(const Bytes& data) { return SendCommand(0x48, data); }
void ZukiInterface::ModuleUpdate(int address, int type) { Body().U8(address).U8(type).Send(0x49); }

// ---- Direct module control ---------------------------------------------------------------------

void ZukiInterface::SetMotor(int index, int speed) { Body().U8(index).U8(speed).Send(0x50); }
void ZukiInterface::SetServo(int index, int angle) { Body().U8(index).U8(angle).Send(0x51); }

void ZukiInterface::SetMatrix(const Bytes& matrix, int index) {
  // Refused before anything is sent. Rows past the eighth are dropped, and the index follows the
  // rows here rather than leading.
  if (matrix.size() < 8) throw std::invalid_argument("SetMatrix needs 8 row bytes");
  Body().Append(matrix, 0, 8).U8(index).Send(0x52);
}

void ZukiInterface::SetLed(int index, std::uint8_t mode, const Bytes& color) {
  // The check also keeps the copy below inside the three-byte buffer; a shorter colour is
  // completed with zeros.
  if (color.size() > 3) throw std::invalid_argument("SetLed takes at most 3 colour bytes");
  Bytes rgb(3, 0);
  std::copy(color.begin(), color.end(), rgb.begin());
  Body().U8(index).U8(mode).Append(rgb).Send(0x53);
}

void ZukiInterface::SetAnimation(int id, int index, int animation, int repeats, int reverse, int orientation,
                                 int numFrames, int framerate) {
  Body().U8(id).U8(index).U8(animation).U8(repeats).U8(reverse).U8(orientation).U8(numFrames).U16BE(framerate).Send(
      0x54);
}

void ZukiInterface::LoadCustomAnimationFrame(int part, int index, int frame, const Bytes& half) {
  // One byte packs the part in bit 0, the index in bits 1-2 and the frame above them: part 1,
  // index 2, frame 3 give 1 + 4 + 24 = 29. An index above 3 would spill into the frame, and a
  // frame above 31 loses its high bits.
  Body().U8(part | (index << 1) | (frame << 3)).Append(Padded(half, 16)).Send(0x55);
}

void ZukiInterface::LoadCustomText(int index, const Bytes& text) {
  // Each frame states its own offset and length: 30 bytes go out at 0, 14 and 28 with 14, 14 and 2
  // bytes. Empty text sends nothing.
  for (std::size_t at = 0; at < text.size(); at += kCustomTextPiece) {
    const std::size_t n = std::min(kCustomTextPiece, text.size() - at);
    Body().U8(index).U8(static_cast<long long>(at)).U8(static_cast<long long>(n)).Append(text, at, n).Send(0x56);
  }
}

void ZukiInterface::LoadCustomImage(int part, int index, const Bytes& half) {
  // The same packing without a frame: part 1 of index 2 gives 5.
  Body().U8(part | (index << 1)).Append(Padded(half, 16)).Send(0x57);
}

void ZukiInterface::SetDisplayImage(int id, int index, int image, int orientation, int time) {
  Body().U8(id).U8(index).U8(image).U8(orientation).U16BE(time).Send(0x58);
}

void ZukiInterface::SetDisplayText(int id, int index, int orientation, int length, int rate) {
  Body().U8(id).U8(index).U8(orientation).U8(length).U16BE(rate).Send(0x59);
}

void ZukiInterface::DisplayStop(int index) { SendIndex(0x5A, index); }

void ZukiInterface::MotorAngleAction(int id, int index, int angle, bool ccw) {
  // Here the index comes before the id, the reverse of SetDisplayImage and Zuki_1_1_SetMotor.
  Body().U8(index).U8(id).U16BE(angle).U8(ccw).Send(0x5B);
}

// ---- Sounds and infrared -----------------------------------------------------------------------

void ZukiInterface::RequestSounds() { SendEmpty(0x60); }
void ZukiInterface::PlaySound(int index) { SendIndex(0x61, index); }

void ZukiInterface::DeleteSound(std::uint8_t sound) {
  SendIndex(0x62, sound);
  // Sound 3 clears bit 3 (mask 0xF7) without waiting for a report. Numbers from 8 up have no bit
  // in the cached mask, but their delete command is still sent.
  if (sound < 8) ZukiCache::Get().userSounds &= static_cast<std::uint8_t>(~(1u << sound));
}

void ZukiInterface::RequestUserSounds() { SendEmpty(0x64); }
void ZukiInterface::PlayUserSound(int index) { SendIndex(0x65, index); }
void ZukiInterface::SetServoZero(int index) { SendIndex(0x66, index); }
void ZukiInterface::RequestIrs() { SendEmpty(0x70); }
void ZukiInterface::PlayIr(std::uint8_t ir) { SendIndex(0x71, ir); }
void ZukiInterface::PlayIr(int index) { SendIndex(0x71, index); }
void ZukiInterface::DeleteIr(std::uint8_t ir) { SendIndex(0x72, ir); }
void ZukiInterface::RecordIrs() { SendEmpty(0x73); }

// ---- Sensor requests ---------------------------------------------------------------------------

void ZukiInterface::RequestLightLevel(int index) { SendIndex(0x80, index); }
void ZukiInterface::RequestSoundLevel(int index) { SendIndex(0x81, index); }
void ZukiInterface::RequestMotion(int index) { SendIndex(0x83, index); }
void ZukiInterface::RequestUltrasonic(int index) { SendIndex(0x84, index); }
void ZukiInterface::RequestButton(int index) { SendIndex(0x85, index); }
void ZukiInterface::RequestLinetracker(int index) { SendIndex(0x86, index); }
void ZukiInterface::RequestAccelerometer(int index) { SendIndex(0x87, index); }
void ZukiInterface::RequestAccelerometerGyro(int index) { SendIndex(0x89, index); }

// ---- Tunes -------------------------------------------------------------------------------------

void ZukiInterface::SetTune(int id, int tune, int tempo) { Body().U8(tune).U8(tempo).U8(id).Send(0x92); }

void ZukiInterface::UploadCustomTune(const std::vector<std::array<std::uint8_t, 2>>& tune) {
  // Each frame opens with the number of its first note: 40 notes go out as frames starting at 0,
  // 16 and 32, the last with 8 notes.
  for (std::size_t first = 0; first < tune.size(); first += kTunePiece) {
    Body b;
    b.U8(static_cast<long long>(first));
    // A pair shares one byte, element 1 in the top three bits and element 0 in the low five: {5,
    // 2} gives 64 + 5 = 69. Element 0 has to stay below 32 or it runs into the other.
    for (std::size_t i = first; i < std::min(tune.size(), first + kTunePiece); ++i)
      b.U8((tune[i][1] << 5) | tune[i][0]);
    b.Send(0x93);
  }
}

void ZukiInterface::PlayNote(int note) { SendIndex(0x94, note); }

// ---- Actions with an id ------------------------------------------------------------------------

void ZukiInterface::Zuki_1_1_SetMotor(int id, int index, int speed, int wheel, int distance) {
  Body().U8(id).U8(index).U16BE(speed).U16BE(wheel).U16BE(DriveDistance(distance)).Send(0xA0);
}

void ZukiInterface::Zuki_1_1_SetServo(int id, int index, int angle) {
  Body().U8(id).U8(index).U16BE(angle).Send(0xA1);
}

void ZukiInterface::Zuki_1_1_SetLed(int id, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                    int time, int blink) {
  Body().U8(id).U8(index).U8(red).U8(green).U8(blue).U16BE(time).U8(blink).Send(0xA2);
}

void ZukiInterface::Zuki_1_1_SetLedScreen(int id, int index, const Bytes& rows, int time) {
  // Padding to 8 rows keeps the time at a fixed place and the body at 12 bytes.
  Body().U8(id).U8(index).Append(Padded(rows, 8)).U16BE(time).Send(0xA3);
}

void ZukiInterface::Zuki_1_1_PlaySound(int id, int sound) { Body().U8(id).U8(sound).Send(0xA4); }
void ZukiInterface::Zuki_1_1_PlayRecordedSound(int id, int sound) { Body().U8(id).U8(sound).Send(0xA5); }

void ZukiInterface::Zuki_1_1_SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) {
  DriveBody(id, index, reverse, speed, wheel, distance).Send(0xA6);
}

void ZukiInterface::Zuki_1_1_SetLedScreenText1(int id, int index, int orientation, int repeat, int rate,
                                               const Bytes& text) {
  // The length byte says what is sent in all (0xA7 and 0xA8 together carry at most 28 bytes).
  const std::size_t length = std::min(text.size(), kMatrixTextMax);
  // Only the first 11 text bytes go here and Zuki_1_1_SetLedScreenText2 sends the rest, so both
  // calls need the same text. With 40 bytes the length says 28, split 11 and 17; with 20 the split
  // is 11 and 9.
  Body()
      .U8(id)
      .U8(index)
      .U8(orientation)
      .U8(repeat)
      .U8(rate)
      .U8(static_cast<long long>(length))
      .Append(text, 0, kMatrixTextFirst)
      .Send(0xA7);
}

void ZukiInterface::Zuki_1_1_SetLedScreenText2(const Bytes& text) {
  // Text of up to 11 bytes already went whole in the 0xA7 frame. The frame below carries neither
  // id nor index, so it has to follow that one.
  if (text.size() <= kMatrixTextFirst) return;
  Body().Append(text, kMatrixTextFirst, kMatrixTextMax - kMatrixTextFirst).Send(0xA8);
}

void ZukiInterface::Zuki_1_1_SetLinetracker(int id, int index, int motors, int directions, int speed, int kp,
                                            int kd) {
  Body().U8(id).U8(index).U8(motors).U8(directions).U8(speed).U16BE(kp).U16BE(kd).Send(0xA9);
}

void ZukiInterface::GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel,
                                     int angle) {
  Body().U8(id).U8(index).U8(motors).U8(directions).U16BE(speed).U16BE(wheel).U16BE(angle).Send(0xAA);
}

void ZukiInterface::Zuki_1_1_SetDriveSteering(int id, int index, int reverse, int speed, int wheel, int distance,
                                              int steering) {
  // This is the 0xA6 body plus a tenth byte; a negative steering goes in two's complement.
  DriveBody(id, index, reverse, speed, wheel, distance).U8(steering).Send(0xAB);
}

void ZukiInterface::SetTurn(int id, int index, int reverse, int speed, int wheel, int angle) {
  // Laid out like DriveBody but built apart, because the last field is an angle and must not pass
  // through DriveDistance.
  Body().U8(id).U8(index).U8(reverse).U16BE(speed).U16BE(wheel).U16BE(angle).Send(0xAC);
}

// ---- Triggers with an id -----------------------------------------------------------------------

void ZukiInterface::Zuki_1_1_SetProximityTrigger(int id, int index, int condition, int value) {
  // The value is a single byte, so it has to lie in 0-255 to arrive unchanged.
  Body().U8(id).U8(index).U8(condition).U8(value).Send(0xB0);
}

void ZukiInterface::Zuki_1_1_SetButtonTrigger(int id, int index, int condition) {
  Body().U8(id).U8(index).U8(condition).Send(0xB1);
}

void ZukiInterface::Zuki_1_1_SetLightTrigger(int id, int index, int condition, int value) {
  // The value goes low byte first, unlike the 16-bit fields of the actions 0xA0 to 0xAC: 300 is
  // sent as 2C 01.
  Body().U8(id).U8(index).U8(condition).U16LE(value).Send(0xB2);
}

void ZukiInterface::Zuki_1_1_SetMotionTrigger(int id, int index, int motion) {
  Body().U8(id).U8(index).U8(motion).Send(0xB3);
}

void ZukiInterface::Zuki_1_1_SetSoundTrigger(int id, int index, int condition, int value) {
  Body().U8(id).U8(index).U8(condition).U8(value).Send(0xB4);
}

void ZukiInterface::Zuki_1_1_SetLinetrackerTrigger(int id, int index, int condition) {
  Body().U8(id).U8(index).U8(condition).Send(0xB5);
}

void ZukiInterface::Zuki_1_1_SetAccelerometerTrigger(int id, int index, int pickUp) {
  // The last argument goes out as a plain byte, not reduced to a flag, so values besides 0 and 1
  // pass through.
  Body().U8(id).U8(index).U8(pickUp).Send(0xB6);
}
