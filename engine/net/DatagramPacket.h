#pragma once
// DatagramPacket: the wire format of the datagram transport (one UDP datagram each).
//
// Byte 0 is the marker 0xD6, byte 1 the kind; integers are big-endian. After the kind:
//   Announce     key u32, version u32, subversion u32, message bytes (a robot's name)
//   Connect      token u32                      (asks for a connection; token chosen by the caller)
//   Accept       token u32                      (grants it)
//   Data         token u32, sequence u16, bytes (reliable, in order, acknowledged)
//   Ack          token u32, sequence u16
//   Disconnect   token u32
//   Ping         token u32                      (keeps an idle connection alive)
// Robots (and the simulated robot) speak this format; it is ours, not a standard one.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

enum class DatagramKind : std::uint8_t {
  Announce = 1,
  Connect = 2,
  Accept = 3,
  Data = 4,
  Ack = 5,
  Disconnect = 6,
  Ping = 7,
};

struct BroadcastCredentials {
  int key = 0;
  int version = 0;
  int subversion = 0;
  bool operator==(const BroadcastCredentials&) const = default;
};

struct DatagramPacket {
  DatagramKind kind = DatagramKind::Ping;
  BroadcastCredentials credentials = {};  // Announce only
  std::uint32_t token = 0;           // every kind but Announce
  std::uint16_t sequence = 0;        // Data and Ack
  std::vector<std::uint8_t> payload = {};  // Announce message or Data bytes

  static constexpr std::uint8_t Marker = 0xD6;

  std::vector<std::uint8_t> Encode() const;
  // Null for anything that is not a whole packet of a known kind.
  static std::optional<DatagramPacket> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
