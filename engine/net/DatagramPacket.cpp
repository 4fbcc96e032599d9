/*
 * Turns a DatagramPacket into the bytes of one datagram and back. Encode and Decode walk the same
 * layout and both ask HasSequence and HasPayload which fields a kind carries, so a new kind must
 * be settled there and in Decode's range check. Decode checks the length before each read, because
 * GetU32 and GetU16 do not.
 */
#include "engine/net/DatagramPacket.h"

namespace engine {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
  // The widening comes before the shift: a byte promoted to int and shifted by 24 could reach the
  // sign bit.
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

bool HasSequence(DatagramKind k) { return k == DatagramKind::Data || k == DatagramKind::Ack; }
bool HasPayload(DatagramKind k) { return k == DatagramKind::Data || k == DatagramKind::Announce; }

}  // namespace

// For example, Data with token 1 and sequence 258 becomes D6 04 00 00 00 01 01 02, then the
// payload.
std::vector<std::uint8_t> DatagramPacket::Encode() const {
  std::vector<std::uint8_t> out{Marker, static_cast<std::uint8_t>(kind)};
  if (kind == DatagramKind::Announce) {
    PutU32(out, static_cast<std::uint32_t>(credentials.key));
    PutU32(out, static_cast<std::uint32_t>(credentials.version));
    PutU32(out, static_cast<std::uint32_t>(credentials.subversion));
  } else {
    PutU32(out, token);
  }
  if (HasSequence(kind)) PutU16(out, sequence);
  if (HasPayload(kind)) out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

std::optional<DatagramPacket> DatagramPacket::Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != Marker) return std::nullopt;
  const auto kind = static_cast<DatagramKind>(bytes[1]);
  if (kind < DatagramKind::Announce || kind > DatagramKind::Ping) return std::nullopt;
  DatagramPacket p;
  p.kind = kind;
  std::size_t at = 2;
  if (kind == DatagramKind::Announce) {
    if (bytes.size() < at + 12) return std::nullopt;
    p.credentials = {static_cast<int>(GetU32(bytes, at)), static_cast<int>(GetU32(bytes, at + 4)),
                     static_cast<int>(GetU32(bytes, at + 8))};
    at += 12;
  } else {
    if (bytes.size() < at + 4) return std::nullopt;
    p.token = GetU32(bytes, at);
    at += 4;
  }
  if (HasSequence(kind)) {
    if (bytes.size() < at + 2) return std::nullopt;
    p.sequence = GetU16(bytes, at);
    at += 2;
  }
  // A Data packet of just 8 bytes is a valid empty message, but kinds without a payload must end
  // exactly here, so a Ping of 7 bytes is refused.
  if (HasPayload(kind))
    p.payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  else if (bytes.size() != at)
    return std::nullopt;
  return p;
}

}  // namespace engine
