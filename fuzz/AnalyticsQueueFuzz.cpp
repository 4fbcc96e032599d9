// The analytics queue file: read as the recorder reads it at start, then written and read again,
// which must give the same records.
#include <cstdlib>

#include "FuzzSupport.h"
#include "account/AnalyticsQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Zukiworks::User::AnalyticsQueue;
  AnalyticsQueue queue;
  queue.Load(std::span(data, size));
  const auto written = queue.Serialize();
  const auto again = AnalyticsQueue::Parse(written);
  if (again.size() != queue.size()) std::abort();
  for (std::size_t i = 0; i < again.size(); ++i)
    if (again[i] != queue.entries()[i].bytes) std::abort();
  return 0;
}
