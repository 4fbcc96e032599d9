#pragma once
// FileTransfer: sends files (a recorded sound, say) to the robot as one announcement frame
// (0x47) and chunk frames (0x48) of at most 255 bytes. The next chunk goes out only after the
// plug-in reported the previous one transmitted, so a long file never floods the link.
// Main thread only: the plug-in's reports reach it through the main-thread queue.
//
// Every file sent is finished exactly once by TransferFinishedEvent, which says whether it
// arrived: after its last chunk was transmitted (true), or as failed (false) when it is sent
// while no robot is connected, when the link drops while it is queued, or when a chunk's
// transmit report does not come within transmitTimeoutSeconds.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class FileTransfer {
public:
  static constexpr int MaxChunk = 255;

  struct File {
    std::string name;
    std::vector<std::uint8_t> data;
  };

  // name, arrived: raised on the main thread once per file sent.
  static inline engine::Event<const std::string&, bool> TransferFinishedEvent;
  using TransferFinishedEventHandler = decltype(TransferFinishedEvent)::Handler;

  // How long a chunk may wait for its transmit report before its file fails (frame clock,
  // unscaled seconds).
  static inline double transmitTimeoutSeconds = 3.0;

  // Queues a file and sends its first frames when nothing else is on its way. Fails the file at
  // once when no robot is connected or its name does not fit an announcement frame.
  static void Send(std::string name, std::vector<std::uint8_t> data);

  // Sends "test textfile.txt": 100 lines of the letters A to Z, each followed by a line feed.
  static void TestSend();

  // Per frame: fails the file whose chunk report is overdue. Hooked into the frame loop (after
  // the main-thread queue) once the first file is sent.
  static void Update();

  // Files queued, the one being sent included.
  static std::size_t Pending();
  // Back to idle without finishing anything (tests).
  static void Reset();

private:
  static void SendNextChunk();
  static void OnTransmitted(int counter);
  static void OnConnectionStateChanged(int state);
  // Removes the head file and reports it; then the next file may start.
  static void FinishHead(bool arrived);
  static void EnsureSubscribed();
};
