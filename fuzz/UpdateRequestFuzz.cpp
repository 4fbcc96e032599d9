// The simulated robot's update endpoint reads request heads from whoever connects: any bytes go
// through finding the head's end and reading it, and what is read must hold together.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sim/UpdateRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto end = sim::UpdateRequestHeadEnd(bytes); end && (*end > size || *end < 2)) std::abort();
  if (auto head = sim::ParseUpdateRequestHead(bytes)) {
    if (head->method.empty() || head->target.empty()) std::abort();
    if (head->target.find(' ') != std::string_view::npos) std::abort();
  }
  return 0;
}
