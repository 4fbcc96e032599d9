// The picture decoder as a preview file reaches it: the header's size first, then the pixels
// within the limits, then the copy scaled down for a card. Nothing may allocate past the limits.
#include "FuzzSupport.h"
#include "engine/render/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  const std::vector<std::uint8_t> bytes(data, data + size);
  (void)engine::ImageCodec::Size(bytes);
  if (auto picture = engine::ImageCodec::Decode(bytes, "fuzz.png")) {
    if (static_cast<std::int64_t>(picture->width) * picture->height > engine::ImageLimits{}.maxPixels) std::abort();
    (void)engine::ImageCodec::ScaledToFit(std::move(*picture), 64);
  }
  return 0;
}
