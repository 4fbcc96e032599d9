#pragma once
// AnalyticsQueue: the analytics records waiting to be uploaded, oldest first, and their file
// format: each record preceded by its length as a 32-bit little-endian signed integer, no header.
// Reading keeps what came before the first fault: a length that is negative, larger than
// MaxRecordBytes or cut off, or a record shorter than its length, ends the reading (that record is
// dropped). At most MaxRecords are kept; appending past it drops the oldest.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace Zukiworks::User {

using Record = std::vector<std::uint8_t>;

class AnalyticsQueue {
public:
  static constexpr std::size_t MaxRecordBytes = 4096;
  static constexpr std::size_t MaxRecords = 10000;

  struct Entry {
    std::uint64_t id = 0;  // unique within the queue's life: tells an upload which record it sent
    Record bytes;
  };

  // Appends one record (dropping the oldest past MaxRecords). A record longer than
  // MaxRecordBytes is refused (false).
  bool Append(Record record);
  // Appends every record read from a queue file's bytes; the count read.
  std::size_t Load(std::span<const std::uint8_t> file);
  // The file's bytes for every queued record, in order.
  std::vector<std::uint8_t> Serialize() const;

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  const Entry& front() const { return entries_.front(); }
  const std::deque<Entry>& entries() const { return entries_; }
  // Removes the front record when it is the one with `id` (it may have been dropped meanwhile).
  bool RemoveFront(std::uint64_t id);

  // The records of a file's bytes, as Load reads them.
  static std::vector<Record> Parse(std::span<const std::uint8_t> file);
  // How many of a file's leading bytes Parse reads whole: less than the file's size when it has a
  // fault (the reader keeps the damaged file aside).
  static std::size_t ReadableBytes(std::span<const std::uint8_t> file);

private:
  std::deque<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace Zukiworks::User
