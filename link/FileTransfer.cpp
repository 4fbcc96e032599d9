#include "link/FileTransfer.h"

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "link/Extensions.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "engine/core/StaticState.h"


namespace {

// The announcement carries the length in 4 bytes before the name, in one frame.
constexpr std::size_t kMaxNameBytes = ZukiInterface::MaxBodySize - 4;

struct State {
  std::deque<FileTransfer::File> order;
  std::size_t pointer = 0;  // offset of the next chunk in the head file; 0: not announced yet
  int target = -1;          // transmit counter of the chunk on its way, -1 for none
  double sentAt = 0;        // when that chunk went out (unscaled frame clock)
  bool subscribed = false;
  engine::Subscription transmitted;
  engine::Subscription connection;
  engine::Subscription frame;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void FileTransfer::EnsureSubscribed() {
  State& s = S();
  if (s.subscribed) return;
  s.subscribed = true;
  s.transmitted = ZukiPlugin::DataTransmittedEvent.Subscribe([](int counter) { OnTransmitted(counter); });
  s.connection = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([](int state) { OnConnectionStateChanged(state); });
  // Right after the main-thread queue, where the transmit reports arrive.
  s.frame = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, [] { Update(); });
}

void FileTransfer::Send(std::string name, std::vector<std::uint8_t> data) {
  EnsureSubscribed();
  std::string shown = engine::StripControl(name);
  if (ZukiPlugin::ConnectionState() != ZukiPlugin::StateConnected) {
    engine::Log::Warning("File transfer: no robot connected, " + shown + " not sent");
    Extensions::SafeInvoke(TransferFinishedEvent, name, false);
    return;
  }
  if (engine::AsciiBytes(name).size() > kMaxNameBytes) {
    engine::Log::Error("File transfer: name of " + shown.substr(0, 32) + "... is too long, not sent");
    Extensions::SafeInvoke(TransferFinishedEvent, name, false);
    return;
  }
  S().order.push_back(File{std::move(name), std::move(data)});
  SendNextChunk();
}

void FileTransfer::SendNextChunk() {
  State& s = S();
  if (s.target != -1 || s.order.empty()) return;
  const File& file = s.order.front();
  if (s.pointer == 0 && ZukiInterface::StartFileTransfer(static_cast<std::uint32_t>(file.data.size()), file.name) < 0) {
    // Chunks without their announcement would be taken for part of some other file.
    engine::Log::Error("File transfer: announcement of " + engine::StripControl(file.name) + " was refused, not sent");
    FinishHead(false);
    return;
  }
  std::size_t length = std::min(file.data.size() - s.pointer, static_cast<std::size_t>(MaxChunk));
  auto begin = file.data.begin() + static_cast<std::ptrdiff_t>(s.pointer);
  int counter = ZukiInterface::FileTransferChunk(std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(length)));
  s.pointer += length;
  if (counter < 0) {
    // No counter means no transmit report will ever come for this chunk.
    engine::Log::Error("File transfer: chunk of " + engine::StripControl(file.name) + " was not sent");
    FinishHead(false);
    return;
  }
  s.target = counter;
  s.sentAt = engine::Time::UnscaledTime();
}

void FileTransfer::OnTransmitted(int counter) {
  State& s = S();
  // Reports of frames sent before the outstanding chunk (the announcement, other commands).
  if (counter < s.target) return;
  if (s.order.empty()) return;
  if (s.target == -1) return;  // nothing outstanding: a report of some other frame
  if (s.pointer >= s.order.front().data.size()) {
    s.target = -1;
    FinishHead(true);
    return;
  }
  s.target = -1;
  SendNextChunk();
}

void FileTransfer::FinishHead(bool arrived) {
  State& s = S();
  std::string name = std::move(s.order.front().name);
  s.order.pop_front();
  s.pointer = 0;
  s.target = -1;
  Extensions::SafeInvoke(TransferFinishedEvent, name, arrived);
  SendNextChunk();
}

void FileTransfer::OnConnectionStateChanged(int state) {
  if (state != ZukiPlugin::StateDisconnected) return;
  State& s = S();
  // Taken out first, so a handler that sends again starts from a clean, idle state.
  std::deque<File> lost = std::move(s.order);
  s.order.clear();
  s.pointer = 0;
  s.target = -1;
  for (const File& file : lost) {
    engine::Log::Warning("File transfer: link lost, " + engine::StripControl(file.name) + " failed");
    Extensions::SafeInvoke(TransferFinishedEvent, file.name, false);
  }
}

void FileTransfer::Update() {
  State& s = S();
  if (s.target == -1 || s.order.empty()) return;
  if (engine::Time::UnscaledTime() - s.sentAt < transmitTimeoutSeconds) {
    engine::FrameDemand::By(s.sentAt + transmitTimeoutSeconds);  // the time-out comes at rest too
    return;
  }
  engine::Log::Warning("File transfer: no transmit report for " + engine::StripControl(s.order.front().name) +
                       ", failed");
  FinishHead(false);
}

void FileTransfer::TestSend() {
  std::vector<std::uint8_t> text;
  for (int line = 0; line < 100; ++line) {
    for (char c = 'A'; c <= 'Z'; ++c) text.push_back(static_cast<std::uint8_t>(c));
    text.push_back(10);
  }
  Send("test textfile.txt", std::move(text));
}

std::size_t FileTransfer::Pending() { return S().order.size(); }

void FileTransfer::Reset() {
  State& s = S();
  s.order.clear();
  s.pointer = 0;
  s.target = -1;
}

namespace {
const engine::StaticState::Registrar kRegistered("link.transfer", [] { FileTransfer::Reset(); });
}  // namespace
