/*
 * Delivers a shipped firmware image over HTTP in two stages: the bytes are first loaded whole into
 * memory, then sent again and again until a 2xx answer arrives. Missing bytes end the routine
 * before a request is made, while a network failure leads to another attempt. The caller follows
 * along through the optional callbacks in the definition, which are checked before use.
 */
#include "app/firmware/AccessPointUpload.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/storage/Storage.h"

namespace firmware {

std::optional<std::string> ReadShippedFile(const std::string& name) {
  const std::string path = engine::Storage::ShippedPath() + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Firmware image " + path + " cannot be read");
    return std::nullopt;
  }
  // An empty file yields an empty string rather than nullopt, so UploadImage tests the image for
  // emptiness as well.
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

engine::Routine UploadImage(UploadDef def) {
  std::string image;
  const std::string path = engine::Storage::ShippedPath() + "/" + def.imageName;
  // A shipped-files path that is a URL cannot be opened as a disk file, so it is fetched by a
  // request instead.
  if (path.find("://") != std::string::npos) {
    engine::HttpRequest read = engine::Http::Get(path);
    co_await read;
    if (read.Succeeded()) image = read.Body();
    else engine::Log::Error("Firmware image " + path + " cannot be read: " + read.Error());
  } else if (auto bytes = ReadShippedFile(def.imageName)) {
    image = std::move(*bytes);
  }
  if (image.empty()) {
    engine::Log::Error("Firmware image " + def.imageName + " is missing or empty; nothing is sent");
    if (def.unreadable) def.unreadable();
    co_return;
  }
  for (;;) {
    while (def.joined && !def.joined()) co_await engine::WaitUnscaledSeconds(def.settings.ssidPollSeconds);
    const auto& s = def.settings;
    // The request lives in this frame: ending the routine drops it, which cancels it.
    engine::HttpRequest request = engine::Http::Send({.method = engine::HttpMethod::Put,
                                                      .url = EndpointUrl(s.host, s.port),
                                                      .contentType = "application/octet-stream",
                                                      .body = image});
    const double started = engine::RealTime::SinceStartup();
    double lastProgress = started;
    std::uint64_t lastSent = 0;
    while (!request.Done()) {
      const double now = engine::RealTime::SinceStartup();
      const std::uint64_t sent = request.BytesUploaded();
      if (sent != lastSent) lastSent = sent, lastProgress = now;
      if (def.progress) def.progress(sent, image.size());
      // With the defaults, an attempt still at 0 bytes is dropped after 5 s; one whose count last
      // moved at 3 s is dropped after 13 s. The second limit also covers the wait for an answer
      // once the last byte is out.
      if ((sent == 0 && now - started > s.connectTimeoutSeconds) || now - lastProgress > s.stallTimeoutSeconds) {
        request.Cancel();
        break;
      }
      co_await engine::NextFrame();
    }
    const long status = request.Status();
    // A redirect or an empty answer is not the robot taking the image.
    if (!request.IsNetworkError() && status >= 200 && status < 300) {
      engine::Log::Info("Put upload complete!");
      // The loop may end before the final count was read, so the full size is reported here.
      if (def.progress) def.progress(image.size(), image.size());
      if (def.delivered) def.delivered();
      co_return;
    }
    const std::string error = request.IsNetworkError() || request.IsHttpError() ? request.Error() : "unexpected answer";
    engine::Log::Warning("error: " + error + " code: " + std::to_string(status));
    // Lets go of the finished or cancelled request before the pause instead of holding it until
    // the next attempt.
    request = {};
    co_await engine::WaitUnscaledSeconds(def.settings.retrySeconds);
  }
}

}  // namespace firmware
