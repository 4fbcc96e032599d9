#pragma once
// ZukiInterface: the robot command protocol. A frame is [command][body length][body]; this
// class frames and sends commands (one static builder per command), cuts the robot's byte
// stream into frames, dispatches each frame on the main thread, keeps the cached robot state
// the reports fill in, and raises one static event per report.
//
// Sections: frame layer; cached state and version rules; events; builders (system, Wi-Fi,
// files, direct control, sounds and infrared, sensor requests, tunes, actions, triggers).
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"

class FrameQueue;

class ZukiInterface {
public:
  using Bytes = std::vector<std::uint8_t>;

  // ---- Frame layer ---------------------------------------------------------------------------

  // The two header bytes of a frame, in stream order.
  struct CommandHeader {
    std::uint8_t command = 0;
    std::uint8_t bodySize = 0;
  };
  static const int CommandHeaderSize;  // 2
  static constexpr int MaxBodySize = 255;
  // Bytes each receive buffer holds; between deliveries at most one unfinished frame (256 bytes) waits.
  static constexpr int BufferSize = 2048;

  // Where received bytes come from: each source has its own receive buffer.
  enum class Source { Bluetooth = 0, WiFi = 1 };

  // Frames and sends one command through the plug-in; returns its transmit counter. A body
  // longer than 255 bytes is refused with a log line and returns -1 (its length byte would wrap).
  static int SendCommand(std::uint8_t command, const Bytes& body);

  // Appends `length` bytes to the source's buffer and queues every complete frame's dispatch on
  // the main thread, in arrival order. Any thread; calls never overlap. A delivery larger than
  // the free space is taken in slices: nothing is lost.
  static void ReceiveData(const std::uint8_t* data, int length, Source source = Source::Bluetooth);
  static void ReceiveData(const Bytes& data, int length, Source source = Source::Bluetooth) {
    ReceiveData(data.data(), std::min<int>(length, static_cast<int>(data.size())), source);
  }
  // Drops a half-received frame: a new connection starts, or the link was lost.
  static void ClearReceiveBuffer(Source source);
  // Bytes waiting in a source's buffer (tests).
  static int BufferedBytes(Source source = Source::Bluetooth);

  // Queues the dispatch of one frame on the main thread and returns at once.
  static void ParseCommand(std::uint8_t command, Bytes body);

  // Plain-record copies in field order; used for CommandHeader.
  static Bytes Serialize(const CommandHeader& header);
  static CommandHeader Deserialize(const std::uint8_t* bytes, int offset);

  // ---- Cached robot state (main thread; never reset on disconnect) ---------------------------

  // 16 bytes, all 0xFF until a robot reports its configuration.
  static const std::array<std::uint8_t, 16>& config();
  // Bytes 0-7 of config as a little-endian signed 64-bit module mask (-1 before any report).
  static std::int64_t configInt();
  static const std::string& firmwareVersion();  // "3.1.9" until reported
  static bool Zuki_2();                          // major version above 1; true until reported
  static bool Zuki_3();                          // major version above 2; true until reported
  static std::uint8_t batteryCapacity();         // 0 until reported
  static std::uint8_t batteryMode();             // 3 until reported
  static int loudness();
  static std::uint8_t userSounds();              // bit n: recording slot n is occupied
  static void SetUserSounds(std::uint8_t mask);
  // Replaces the cached configuration (at most 16 bytes are kept; the rest of the cache is zero).
  static void FakeConfig(const Bytes& config);
  // Back to the state before any report (tests).
  static void ResetState();

  static constexpr std::string_view LastZuki2Version = "2.5.9";
  static constexpr std::string_view LastZuki3Version = "3.1.9";

  // True when the text holds digits "." digits "." digits anywhere.
  static bool SupportLongMessage(std::string_view version);
  // First number of the first such triple; 0 when there is none or it does not fit an int.
  static int MajorVersion(std::string_view version);

  // Announces a state change of the app's own runtime as if the robot had reported 0x31 [state].
  static void InvokeCurrentState(std::uint8_t state);
  // Test helpers nothing starts: RandomSounds raises SoundsEvent once with 0xFF 0x00; RandomConfig
  // (a routine) every second sets bytes 0-5 of the cached configuration to 0xFF and raises
  // ZukiConfigurationEvent with the 16-byte cache, forever.
  static void RandomSounds();
  static engine::Routine RandomConfig();

  // ---- Events (raised on the main thread unless noted; each only when it has subscribers) ----

  // Every dispatched frame, after its own report handling. Not raised for a frame whose handling failed.
  static inline engine::Event<std::uint8_t, const Bytes&> CommandEvent;
  // Every frame sent, on the sending thread, before it goes to the plug-in.
  static inline engine::Event<std::uint8_t, const Bytes&> SendCommandEvent;
  // 0x01: the configuration body as received (3 to 16 bytes); read config/configInt for the cache.
  static inline engine::Event<const Bytes&> ZukiConfigurationEvent;
  static inline engine::Event<const Bytes&> FirmwareUpdateEvent;                 // 0x03
  static inline engine::Event<const std::string&> FirmwareVersionEvent;          // 0x07
  static inline engine::Event<std::uint32_t, std::uint32_t> DownloadProgressEvent;  // 0x09 total, current
  static inline engine::Event<const Bytes&> WiFiScanEvent;                       // 0x0A
  static inline engine::Event<std::uint8_t, std::uint8_t> BatteryEvent;          // 0x10 capacity, mode
  static inline engine::Event<> BatteryAlertEvent;                               // 0x11
  static inline engine::Event<std::uint8_t> SoundLoudnessEvent;                  // 0x12
  static inline engine::Event<std::uint8_t> RunProgramEvent;                     // 0x30
  static inline engine::Event<std::uint8_t> CurrentStateEvent;                   // 0x31
  static inline engine::Event<std::uint8_t> WiFiStatusEvent;                     // 0x40
  static inline engine::Event<> WiFiInfoRequestEvent;                            // 0x43
  static inline engine::Event<const std::string&> WiFiStatusStringEvent;         // 0x44
  // 0x49 address, index, status, type.
  static inline engine::Event<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t> ModuleUpdateEvent;
  static inline engine::Event<const Bytes&> SoundsEvent;                         // 0x60
  static inline engine::Event<const Bytes&> UserSoundsEvent;                     // 0x64
  static inline engine::Event<const Bytes&> IrsEvent;                            // 0x70
  static inline engine::Event<> IrRecordedEvent;                                 // 0x73
  static inline engine::Event<std::uint16_t, int> LightLevelEvent;               // 0x80 value, index
  static inline engine::Event<std::uint8_t, int> SoundLevelEvent;                // 0x81 value, index
  static inline engine::Event<std::uint8_t> TempLevelEvent;                      // 0x82
  static inline engine::Event<std::uint8_t, int> MotionDetectorEvent;            // 0x83 value, index
  static inline engine::Event<std::uint32_t, int> ProximityEvent;                // 0x84 cm, index
  static inline engine::Event<std::uint8_t, int> ButtonEvent;                    // 0x85 pressed, index
  // 0x86 left, center, right, index, bleft, bcenter, bright.
  static inline engine::Event<std::uint16_t, std::uint16_t, std::uint16_t, int, std::uint8_t, std::uint8_t,
                              std::uint8_t>
      LinetrackerEvent;
  static inline engine::Event<bool, bool, bool, int> AccelerometerEvent;  // 0x87 putDown, pickUp, movement, index
  // 0x89 index, acceleration (units of 100), rotation (units of 10).
  static inline engine::Event<int, engine::Vector3, engine::Vector3> AccelerometerGyroEvent;
  static inline engine::Event<std::uint8_t, std::uint8_t> ActionResponseEvent;  // 0xC0 id, status
  // Raised by no report; the factory board test declares it.
  static inline engine::Event<int, int> MagicMotorValueEvent;

  using CommandEventHandler = decltype(CommandEvent)::Handler;
  using SendCommandEventHandler = decltype(SendCommandEvent)::Handler;
  using ZukiConfigurationEventHandler = decltype(ZukiConfigurationEvent)::Handler;
  using FirmwareUpdateEventHandler = decltype(FirmwareUpdateEvent)::Handler;
  using FirmwareVersionEventHandler = decltype(FirmwareVersionEvent)::Handler;
  using DownloadProgressEventHandler = decltype(DownloadProgressEvent)::Handler;
  using WiFiScanEventHandler = decltype(WiFiScanEvent)::Handler;
  using BatteryEventHandler = decltype(BatteryEvent)::Handler;
  using BatteryAlertEventHandler = decltype(BatteryAlertEvent)::Handler;
  using SoundLoudnessEventHandler = decltype(SoundLoudnessEvent)::Handler;
  using RunProgramEventHandler = decltype(RunProgramEvent)::Handler;
  using CurrentStateEventHandler = decltype(CurrentStateEvent)::Handler;
  using WiFiStatusEventHandler = decltype(WiFiStatusEvent)::Handler;
  using WiFiInfoRequestEventHandler = decltype(WiFiInfoRequestEvent)::Handler;
  using WiFiStatusStringEventHandler = decltype(WiFiStatusStringEvent)::Handler;
  using ModuleUpdateEventHandler = decltype(ModuleUpdateEvent)::Handler;
  using SoundsEventHandler = decltype(SoundsEvent)::Handler;
  using UserSoundsEventHandler = decltype(UserSoundsEvent)::Handler;
  using IrsEventHandler = decltype(IrsEvent)::Handler;
  using IrRecordedEventHandler = decltype(IrRecordedEvent)::Handler;
  using LightLevelEventHandler = decltype(LightLevelEvent)::Handler;
  using SoundLevelEventHandler = decltype(SoundLevelEvent)::Handler;
  using TempLevelEventHandler = decltype(TempLevelEvent)::Handler;
  using MotionDetectorEventHandler = decltype(MotionDetectorEvent)::Handler;
  using ProximityEventHandler = decltype(ProximityEvent)::Handler;
  using ButtonEventHandler = decltype(ButtonEvent)::Handler;
  using LinetrackerEventHandler = decltype(LinetrackerEvent)::Handler;
  using AccelerometerEventHandler = decltype(AccelerometerEvent)::Handler;
  using AccelerometerGyroEventHandler = decltype(AccelerometerGyroEvent)::Handler;
  using ActionResponseEventHandler = decltype(ActionResponseEvent)::Handler;
  using MagicMotorValueEventHandler = decltype(MagicMotorValueEvent)::Handler;

  // ---- Builders: each sends one frame unless it says otherwise. Multi-byte fields are sent
  // high byte first unless noted; int arguments go out as their low bits. --------------------

  static constexpr int DisplayImageCustom = 255;
  static constexpr int DisplayImageForever = 65535;

  // System and connection.
  static void RequestZukiConfiguration();                 // 0x01
  // 0x01 again for a screen that looks at the modules after the app was away or as it opens;
  // nothing before the link is ready, whose connect handshake asks for them anyway.
  static void RequestZukiConfigurationIfReady();
  static void FirmwareUpdate(bool start, bool local);     // 0x03 [start, local]
  static void FirmwareUpdateGetIP();                      // 0x03 [3]
  static void FirmwareUpdateDisconnect();                 // 0x03 [4]
  static void MountUSB(bool mount);                       // 0x04
  // 0x05: UTC seconds since 1970 (low 32 bits, low byte first), local offset in half hours.
  static void SendTime();
  static void SetZukiName(const std::string& name);       // 0x06: first 16 characters, ASCII
  static void RequestFirmwareVersion();                   // 0x07
  static void StartLongTest(int minutes);                 // 0x08
  static void WiFiScan();                                 // 0x0A
  static void RequestBattery();                           // 0x10
  // 0x12: with `set` [1, loudness] and the loudness is cached at once; without, [0] (a query).
  static void SoundLoudness(bool set, int loudness);
  static void SetApplication(std::uint8_t application);   // 0x20
  static void SetRunCommand(std::uint8_t run);            // 0x30: 1 starts, 0 stops
  static void SetCurrentState(std::uint8_t state);        // 0x31

  // Wi-Fi of the robot. The bodies of 0x41 and 0x46 never reach the log.
  static void RequestWiFiStatus();                                          // 0x40
  static void SetWiFi(const std::string& ssid, const std::string& password);  // 0x41
  static void SetWiFiManager(std::uint8_t state);                           // 0x43
  static void SetWiFiSSID(const std::string& ssid);          // 0x45: text + 0, pieces of 17 bytes
  static void SetWiFiPassword(const std::string& password);  // 0x46: text + 0, pieces of 17 bytes

  // Files and module firmware.
  // 0x47: length low byte first; returns the counter, -1 when the name makes the body too long.
  static int StartFileTransfer(std::uint32_t length, const std::string& name);
  static int FileTransferChunk(const Bytes& data);                               // 0x48: returns the counter
  static void ModuleUpdate(int address, int type);                               // 0x49

  // Direct module control (no action id).
  static void SetMotor(int index, int speed);                     // 0x50 speed as a signed byte
  static void SetServo(int index, int angle);                     // 0x51 angle as a signed byte
  // 0x52 the eight row bytes, then index. Throws std::invalid_argument for fewer than 8 rows.
  static void SetMatrix(const Bytes& matrix, int index);
  // 0x53 [index, mode, r, g, b]; a short colour leaves the missing bytes 0, a longer one throws.
  static void SetLed(int index, std::uint8_t mode, const Bytes& color);
  static void SetAnimation(int id, int index, int animation, int repeats, int reverse, int orientation,
                           int numFrames, int framerate);                       // 0x54
  static void LoadCustomAnimationFrame(int part, int index, int frame, const Bytes& half);  // 0x55
  static void LoadCustomText(int index, const Bytes& text);     // 0x56: pieces of 14 bytes
  static void LoadCustomImage(int part, int index, const Bytes& half);  // 0x57
  static void SetDisplayImage(int id, int index, int image, int orientation, int time);  // 0x58
  static void SetDisplayText(int id, int index, int orientation, int length, int rate);  // 0x59
  static void DisplayStop(int index);                                                     // 0x5A
  static void MotorAngleAction(int id, int index, int angle, bool ccw);  // 0x5B: index before id

  // Sounds and infrared.
  static void RequestSounds();               // 0x60
  static void PlaySound(int index);          // 0x61
  static void DeleteSound(std::uint8_t sound);  // 0x62, then clears bit `sound` of userSounds
  static void RequestUserSounds();           // 0x64
  static void PlayUserSound(int index);      // 0x65
  static void SetServoZero(int index);       // 0x66
  static void RequestIrs();                  // 0x70
  static void PlayIr(std::uint8_t ir);       // 0x71
  static void PlayIr(int index);             // 0x71
  static void DeleteIr(std::uint8_t ir);     // 0x72
  static void RecordIrs();                   // 0x73

  // Sensor requests, each answered by the report of the same number.
  static void RequestLightLevel(int index);         // 0x80
  static void RequestSoundLevel(int index);         // 0x81
  static void RequestMotion(int index);             // 0x83
  static void RequestUltrasonic(int index);         // 0x84
  static void RequestButton(int index);             // 0x85
  static void RequestLinetracker(int index);        // 0x86
  static void RequestAccelerometer(int index);      // 0x87
  static void RequestAccelerometerGyro(int index);  // 0x89

  // Tunes.
  static void SetTune(int id, int tune, int tempo);  // 0x92 [tune, tempo, id]
  // 0x93: notes {pitch, duration}, pieces of 16, each [first note index, duration << 5 | pitch ...].
  static void UploadCustomTune(const std::vector<std::array<std::uint8_t, 2>>& tune);
  static void PlayNote(int note);  // 0x94

  // Actions with an id; the robot answers 0xC0 [id, status] when the action ends.
  // Distances go to a first-generation block (not Zuki_2) divided by 10, halves to even.
  static void Zuki_1_1_SetMotor(int id, int index, int speed, int wheel, int distance);  // 0xA0
  static void Zuki_1_1_SetServo(int id, int index, int angle);                           // 0xA1
  static void Zuki_1_1_SetLed(int id, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              int time, int blink);                                      // 0xA2
  static void Zuki_1_1_SetLedScreen(int id, int index, const Bytes& rows, int time);     // 0xA3
  static void Zuki_1_1_PlaySound(int id, int sound);                                     // 0xA4
  static void Zuki_1_1_PlayRecordedSound(int id, int sound);                             // 0xA5
  static void Zuki_1_1_SetDrive(int id, int index, int reverse, int speed, int wheel, int distance);  // 0xA6
  // 0xA7: the text's length (at most 28, what is sent in all) and its first 11 bytes.
  static void Zuki_1_1_SetLedScreenText1(int id, int index, int orientation, int repeat, int rate,
                                         const Bytes& text);
  // 0xA8: text bytes 11 to 27; nothing when the text has 11 bytes or fewer.
  static void Zuki_1_1_SetLedScreenText2(const Bytes& text);
  static void Zuki_1_1_SetLinetracker(int id, int index, int motors, int directions, int speed, int kp,
                                      int kd);  // 0xA9
  static void GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel,
                               int angle);  // 0xAA
  static void Zuki_1_1_SetDriveSteering(int id, int index, int reverse, int speed, int wheel, int distance,
                                        int steering);  // 0xAB
  static void SetTurn(int id, int index, int reverse, int speed, int wheel, int angle);  // 0xAC

  // Triggers with an id; the robot answers 0xC0 [id, status] when the trigger fires.
  static void Zuki_1_1_SetProximityTrigger(int id, int index, int condition, int value);  // 0xB0
  static void Zuki_1_1_SetButtonTrigger(int id, int index, int condition);                // 0xB1
  static void Zuki_1_1_SetLightTrigger(int id, int index, int condition, int value);      // 0xB2 value low byte first
  static void Zuki_1_1_SetMotionTrigger(int id, int index, int motion);                   // 0xB3
  static void Zuki_1_1_SetSoundTrigger(int id, int index, int condition, int value);      // 0xB4
  static void Zuki_1_1_SetLinetrackerTrigger(int id, int index, int condition);           // 0xB5
  static void Zuki_1_1_SetAccelerometerTrigger(int id, int index, int pickUp);            // 0xB6

private:
  // The frames cut and not yet dispatched, in arrival order.
  static FrameQueue& Frames();
  // The dispatch step of one frame (main thread).
  static void Dispatch(std::uint8_t command, const Bytes& body);
  // The report table: updates the cache and raises the command's event; throws on a short body.
  static void HandleReport(std::uint8_t command, const Bytes& body);
  static void HandleFirmwareVersion(const Bytes& body);
  static void SendPieces(std::uint8_t command, const Bytes& data, std::size_t piece);
};
