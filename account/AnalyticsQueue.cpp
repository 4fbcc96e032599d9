/*
 * Keeps upload records in a bounded deque and turns them to and from file bytes. Load goes through
 * Parse and Append, and Parse and ReadableBytes share Walk, so all three agree on where a damaged
 * file stops being readable. Ids live only in memory: Serialize leaves them out and a loaded
 * record gets a new one.
 */
#include "account/AnalyticsQueue.h"

#include <utility>

namespace Zukiworks::User {

bool AnalyticsQueue::Append(Record record) {
  if (record.size() > MaxRecordBytes) return false;
  entries_.push_back({nextId_++, std::move(record)});
  while (entries_.size() > MaxRecords) entries_.pop_front();
  return true;
}

namespace {
// Calls `record(at, length)` for each whole record from the start; returns the bytes read whole.
template <typename F>
std::size_t Walk(std::span<const std::uint8_t> file, F&& record) {
  std::size_t at = 0;
  while (at < file.size()) {
    if (file.size() - at < 4) break;  // a length field cut off
    const std::uint32_t raw = static_cast<std::uint32_t>(file[at]) | static_cast<std::uint32_t>(file[at + 1]) << 8 |
                              static_cast<std::uint32_t>(file[at + 2]) << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
    // Bytes 02 01 00 00 give 258; four FF bytes give -1, which ends the walk.
    const auto length = static_cast<std::int32_t>(raw);
    if (length < 0 || static_cast<std::size_t>(length) > AnalyticsQueue::MaxRecordBytes) break;
    if (file.size() - at - 4 < static_cast<std::size_t>(length)) break;  // shorter than its length: dropped
    record(at + 4, static_cast<std::size_t>(length));
    // An empty record still moves on by 4, so the loop ends.
    at += 4 + static_cast<std::size_t>(length);
  }
  return at;
}
}  // namespace

std::vector<Record> AnalyticsQueue::Parse(std::span<const std::uint8_t> file) {
  std::vector<Record> records;
  Walk(file, [&](std::size_t at, std::size_t length) {
    records.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + length));
  });
  return records;
}

std::size_t AnalyticsQueue::ReadableBytes(std::span<const std::uint8_t> file) {
  return Walk(file, [](std::size_t, std::size_t) {});
}

std::size_t AnalyticsQueue::Load(std::span<const std::uint8_t> file) {
  auto records = Parse(file);
  for (auto& record : records) Append(std::move(record));
  // Counts records read, not kept: 12000 read into an empty queue return 12000 and leave the
  // newest 10000.
  return records.size();
}

std::vector<std::uint8_t> AnalyticsQueue::Serialize() const {
  std::vector<std::uint8_t> out;
  for (const auto& entry : entries_) {
    const auto n = static_cast<std::uint32_t>(entry.bytes.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
    out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
  }
  return out;
}

bool AnalyticsQueue::RemoveFront(std::uint64_t id) {
  // If record 1 was dropped while its upload ran, the front is 2 and stays.
  if (entries_.empty() || entries_.front().id != id) return false;
  entries_.pop_front();
  return true;
}

}  // namespace Zukiworks::User
