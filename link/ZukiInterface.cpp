// The frame layer of ZukiInterface: sending, receive buffers, dispatch; and the cached state.
#include "link/ZukiInterface.h"

#include <cstring>
#include <exception>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "link/Extensions.h"
#include "link/FrameQueue.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiCache.h"
#include "link/ZukiPlugin.h"
#include "engine/core/StaticState.h"


namespace {

// One receive buffer per source. Its lock makes one delivery's append-and-cut finish before
// the next starts, whichever thread delivers.
struct ReceiveBuffer {
  std::mutex mutex;
  std::array<std::uint8_t, ZukiInterface::BufferSize> bytes{};
  // Bytes 0 to size - 1 are pending; between calls byte 0 is a command byte.
  int size = 0;
};

ReceiveBuffer& BufferFor(ZukiInterface::Source source) {
  static ReceiveBuffer buffers[2];
  return buffers[source == ZukiInterface::Source::WiFi ? 1 : 0];
}

// The Wi-Fi commands whose bodies carry a password.
bool HidesBody(std::uint8_t command) { return command == 0x41 || command == 0x46; }

// Called only when the line is logged: every frame in both directions passes here.
void AppendFrameLine(std::string& line, std::string_view prefix, std::uint8_t command,
                     std::span<const std::uint8_t> body) {
  line += prefix;
  engine::AppendHexNumber(line, command);
  // The command number is already written, so a password command still shows in the log, without
  // its bytes.
  if (HidesBody(command)) return;
  line += " data: ";
  engine::AppendHexJoin(line, body);
}

}  // namespace

ZukiCache& ZukiCache::Get() {
  static ZukiCache cache;
  return cache;
}

// Serialize and Deserialize name the fields by hand, so a new header field must be added in both.
const int ZukiInterface::CommandHeaderSize = static_cast<int>(sizeof(ZukiInterface::CommandHeader));

int ZukiInterface::SendCommand(std::uint8_t command, const Bytes& body) {
  // Checked before the event and the cast below, so a refused command raises no event and the size
  // fits its byte. An empty body is allowed.
  if (body.size() > MaxBodySize) {
    engine::Log::Error("SendCommand refused: command " + engine::HexNumber(command) + " body of " +
                       std::to_string(body.size()) + " bytes is longer than 255");
    return -1;
  }
  // Every command and sensor poll: debug level, or a session's log is mostly polls.
  engine::Log::Lazy(engine::LogLevel::Debug,
                    [&](std::string& line) { AppendFrameLine(line, "Sending command: ", command, body); });
  Extensions::SafeInvoke(SendCommandEvent, command, body);
  Bytes frame = Serialize(CommandHeader{command, static_cast<std::uint8_t>(body.size())});
  // The body fills the room added behind the two header bytes: command 0x12 with body 01 32
  // becomes 12 02 01 32.
  frame.resize(frame.size() + body.size());
  std::copy(body.begin(), body.end(), frame.end() - static_cast<std::ptrdiff_t>(body.size()));
  return ZukiPlugin::TransmitData(frame);
}

void ZukiInterface::ReceiveData(const std::uint8_t* data, int length, Source source) {
  if (data == nullptr || length <= 0) return;
  ReceiveBuffer& buffer = BufferFor(source);
  std::lock_guard lock(buffer.mutex);
  FrameQueue::Batch batch(Frames());
  int offset = 0;
  while (offset < length) {
    // After cutting, at most one unfinished frame (256 bytes) is left, so each slice makes progress.
    const int slice = std::min(length - offset, BufferSize - buffer.size);
    std::memcpy(buffer.bytes.data() + buffer.size, data + offset, static_cast<std::size_t>(slice));
    buffer.size += slice;
    offset += slice;
    // Frames are cut from a moving start; the unfinished rest moves to the front once per slice.
    int start = 0;
    // Example: 10 02 50 03 31 yields command 0x10 with body 50 03 and start 4; the single byte 31
    // is less than a header and waits for more.
    while (buffer.size - start >= CommandHeaderSize) {
      const CommandHeader header = Deserialize(buffer.bytes.data(), start);
      // An empty body still gives 2 here, so start advances with each frame and the loop ends.
      const int frameSize = CommandHeaderSize + header.bodySize;
      if (buffer.size - start < frameSize) break;
      // The span views the receive buffer, which the move below can overwrite, so it must not be
      // kept past this slice.
      batch.Add(header.command, std::span(buffer.bytes.data() + start + CommandHeaderSize, header.bodySize));
      start += frameSize;
    }
    buffer.size -= start;
    if (start > 0 && buffer.size > 0)
      std::memmove(buffer.bytes.data(), buffer.bytes.data() + start, static_cast<std::size_t>(buffer.size));
  }
}

void ZukiInterface::ClearReceiveBuffer(Source source) {
  ReceiveBuffer& buffer = BufferFor(source);
  std::lock_guard lock(buffer.mutex);
  // The old bytes stay but no longer count. With 10 02 left over, the next stream's first two
  // bytes would be taken for that frame's body.
  buffer.size = 0;
}

int ZukiInterface::BufferedBytes(Source source) {
  ReceiveBuffer& buffer = BufferFor(source);
  std::lock_guard lock(buffer.mutex);
  return buffer.size;
}

void ZukiInterface::ParseCommand(std::uint8_t command, Bytes body) {
  FrameQueue::Batch batch(Frames());
  batch.Add(command, body);
}

FrameQueue& ZukiInterface::Frames() {
  // Runs once, so queue and clear hook are set up together. The hook calls Frames() itself and
  // must not run before this initializer has returned.
  static FrameQueue& frames = []() -> FrameQueue& {
    static FrameQueue queue(&ZukiInterface::Dispatch);
    MainThreadRunner::SetClearHook([] { Frames().Clear(); });
    return queue;
  }();
  return frames;
}

void ZukiInterface::Dispatch(std::uint8_t command, const Bytes& body) {
  engine::Log::Lazy(engine::LogLevel::Debug,
                    [&](std::string& line) { AppendFrameLine(line, "Receiving command: ", command, body); });
  try {
    HandleReport(command, body);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Exception in ParseCommand: ") + e.what());
    return;
  } catch (...) {
    // Nothing may leave the dispatch: the rest of the frame's batch would be skipped.
    engine::Log::Error("Exception in ParseCommand: unknown exception");
    return;
  }
  // Both catches return, so subscribers hear of a frame after its report handling has finished.
  Extensions::SafeInvoke(CommandEvent, command, body);
}

ZukiInterface::Bytes ZukiInterface::Serialize(const CommandHeader& header) {
  return Bytes{header.command, header.bodySize};
}

// The caller must have checked that offset + 1 is readable; ReceiveData does so in its loop
// condition.
ZukiInterface::CommandHeader ZukiInterface::Deserialize(const std::uint8_t* bytes, int offset) {
  return CommandHeader{bytes[offset], bytes[offset + 1]};
}

// ---- Cached state ------------------------------------------------------------------------------

const std::array<std::uint8_t, 16>& ZukiInterface::config() { return ZukiCache::Get().config; }

std::int64_t ZukiInterface::configInt() {
  std::uint64_t mask = 0;
  // Starts at byte 7 so that byte 0 ends lowest: 01 02 followed by zeros gives 0x0201, or 513. The
  // mask is unsigned because byte 7 may set the sign bit.
  for (int i = 7; i >= 0; --i) mask = (mask << 8) | ZukiCache::Get().config[static_cast<std::size_t>(i)];
  return static_cast<std::int64_t>(mask);
}

const std::string& ZukiInterface::firmwareVersion() { return ZukiCache::Get().firmwareVersion; }
bool ZukiInterface::Zuki_2() { return ZukiCache::Get().zuki2; }
bool ZukiInterface::Zuki_3() { return ZukiCache::Get().zuki3; }
std::uint8_t ZukiInterface::batteryCapacity() { return ZukiCache::Get().batteryCapacity; }
std::uint8_t ZukiInterface::batteryMode() { return ZukiCache::Get().batteryMode; }
int ZukiInterface::loudness() { return ZukiCache::Get().loudness; }
std::uint8_t ZukiInterface::userSounds() { return ZukiCache::Get().userSounds; }
void ZukiInterface::SetUserSounds(std::uint8_t mask) { ZukiCache::Get().userSounds = mask; }

void ZukiInterface::FakeConfig(const Bytes& config) {
  auto& cache = ZukiCache::Get().config;
  // Cleared first, so a 3-byte configuration leaves bytes 3 to 15 at 0 instead of their old
  // values. No event is raised.
  cache.fill(0);
  std::copy_n(config.begin(), std::min<std::size_t>(config.size(), cache.size()), cache.begin());
}

// Assigns into the one cache object, so references from config() and firmwareVersion() stay bound
// and then show the defaults.
void ZukiInterface::ResetState() { ZukiCache::Get() = ZukiCache(); }

// Takes the queue like a received frame, so CommandEvent is raised too, and nothing is sent to the
// robot.
void ZukiInterface::InvokeCurrentState(std::uint8_t state) { ParseCommand(0x31, Bytes{state}); }

void ZukiInterface::RandomSounds() { Extensions::SafeInvoke(SoundsEvent, Bytes{0xFF, 0x00}); }

engine::Routine ZukiInterface::RandomConfig() {
  for (;;) {
    co_await engine::WaitSeconds(1);
    auto& cache = ZukiCache::Get().config;
    std::fill_n(cache.begin(), 6, std::uint8_t{0xFF});
    // Subscribers get a copy, in which bytes 6 to 15 are whatever the cache already held.
    Extensions::SafeInvoke(ZukiConfigurationEvent, Bytes(cache.begin(), cache.end()));
  }
}

namespace {
// The cache of robot reports and both receive buffers.
const engine::StaticState::Registrar kRegistered("link.cache", [] {
  ZukiInterface::ResetState();
  ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
  ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::WiFi);
});
}  // namespace
