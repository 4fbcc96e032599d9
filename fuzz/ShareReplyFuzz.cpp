// libFuzzer target: the sharing server's reply body. Whatever it holds, a code comes out only as
// decimal digits of a number that fits 32 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "projects/ShareClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  const auto code = Zukiworks::Orrery::ShareClient::ParseCode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!code) return 0;
  if (code->empty() || code->size() > 10) std::abort();
  std::uint64_t value = 0;
  for (char c : *code) {
    if (c < '0' || c > '9') std::abort();
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFu) std::abort();
  return 0;
}
