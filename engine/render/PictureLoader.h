#pragma once
// PictureLoader: reads and decodes pictures off the main thread, so that a page of previews never
// holds up a frame. One worker thread takes the requests in order; each finished picture is handed
// to its callback on the main thread, in the frame loop's main-thread-queue phase. A picture that
// is missing, unreadable or past the limits (ImageCodec) gives nothing, logged once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/ImageCodec.h"

namespace engine {

struct PictureRequest {
  std::string path;
  int maxSide = 512;     // pixels: a larger picture is scaled down to fit, on the worker
  ImageLimits limits{};  // refused before decoding when the header claims more
};

class PictureLoader {
public:
  using Done = std::function<void(std::optional<Bitmap>)>;

  // Queues the request; `done` runs later on the main thread (never inside this call). A callback
  // that must not outlive its owner checks a Ref it captured.
  static void Load(PictureRequest request, Done done);
  // Hands finished pictures to their callbacks (the frame loop calls it; hooked on the first Load).
  static void Poll();
  // Blocks until every queued picture is decoded, then runs Poll; false when `maxSeconds` of real
  // time passed first (tests and screenshots that want the pictures in place).
  static bool Finish(double maxSeconds = 10);
  // Requests queued or being decoded, plus results not yet handed over.
  static int Pending();
};

}  // namespace engine
