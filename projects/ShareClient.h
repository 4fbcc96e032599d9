#pragma once
// ShareClient: uploads a project file to the project-sharing server, which answers with the code
// another device downloads it by.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace Zukiworks::Orrery {

class ShareClient {
public:
  struct Settings {
    std::string server = "https://share.robokit.invalid";  // scheme, host and port, no trailing "/"
    double timeoutSeconds = 30;                            // the whole upload, real time
    double downloadTimeoutSeconds = 20;                    // the whole download of a shared program, real time
    std::size_t maxProgramBytes = 16 << 20;                // a downloaded program (a project file's limit)
  };
  // The sharing server in use: the environment's ROBOKIT_SHARE_URL (a deployment setting, read on
  // first use) over the default; tests point it at loopback. Requests follow OutsideRequest's rules.
  static Settings& settings();
  // The defaults with the environment's ROBOKIT_SHARE_URL, as the app starts with them.
  static Settings FromEnvironment();

  static constexpr std::string_view kUploadPath = "/api/v1/upload/project";

  // Posts the bytes as the form's one file field "file". The request fails at once (a network
  // error) when the bytes are empty.
  static engine::HttpRequest Upload(std::string fileBytes, std::string fileName);

  // The code in a reply body: a decimal number that fits 32 bits unsigned, surrounding white
  // space allowed; nothing for anything else (an HTML error page, a negative or huge number).
  static std::optional<std::string> ParseCode(std::string_view body);
};

}  // namespace Zukiworks::Orrery
