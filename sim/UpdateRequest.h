#pragma once
// UpdateRequest: reads the head of an HTTP/1.x request as the simulated robot's update endpoint
// needs it (the request line, the body's length, chunked bodies and "Expect: 100-continue").
// Strict: a head this reader does not understand whole is refused rather than guessed at.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct UpdateRequestHead {
  std::string method;  // as sent (methods are case-sensitive)
  std::string target;
  std::optional<std::size_t> contentLength;
  bool transferEncoding = false;  // any Transfer-Encoding: the endpoint takes only sized bodies
  bool expectContinue = false;
};

// The head: the request line and the header lines, each ended by CR LF (a bare LF is taken too),
// without the empty line that ends the head. Nothing when it is malformed: a bad request line, a
// header line without a name and colon, a folded line, a Content-Length that is not one decimal
// number (or is given twice with different values).
std::optional<UpdateRequestHead> ParseUpdateRequestHead(std::string_view head);

// Where the head ends in `bytes` (the index just past the empty line), nothing while it has not.
std::optional<std::size_t> UpdateRequestHeadEnd(std::string_view bytes);

}  // namespace sim
