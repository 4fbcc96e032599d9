#pragma once
// HttpRequest: the caller's handle to one web request sent through engine::Http.
//
// The outcome is read on the main thread after Http::Poll saw the request finish: a network
// error (no connection, time-out, cancel), else an HTTP error (status 400 or more), else success.
// Handles are cheap to copy; when the last handle is dropped an unfinished request is cancelled
// and its completion callback never runs, so a callback may safely capture its owner.
// A routine waits for one with `co_await request;` (the handle must live in the routine).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

namespace detail {
struct HttpTransfer;
}

enum class HttpMethod { Get, Post, Put };

struct HttpHeader {
  std::string name;
  std::string value;
};

// One part of a multipart form: a text field, or a file field when fileName is set.
struct HttpFormField {
  std::string name;
  std::string data;         // bytes of the value or the file
  std::string fileName;     // empty for a text field
  std::string contentType;  // empty: text/plain for text fields, application/octet-stream for files

  static HttpFormField Text(std::string name, std::string value) {
    return {std::move(name), std::move(value), {}, {}};
  }
  // A binary file field; the file name defaults to "data.bin" when empty.
  static HttpFormField File(std::string name, std::string bytes, std::string fileName = {},
                            std::string contentType = "application/octet-stream");
};

// Everything needed to send one request.
struct HttpRequestDef {
  HttpMethod method = HttpMethod::Get;
  std::string url = {};
  std::vector<HttpHeader> headers = {};  // sent as given; a "Content-Type" here wins over contentType
  std::string contentType = {};          // the body's type, sent when not empty (also without a body)
  std::string body = {};                 // raw body of POST and PUT; ignored when form is set
  std::vector<HttpFormField> form = {};  // POST as multipart/form-data when not empty
  double timeoutSeconds = 0;        // whole request, real time; 0 waits for as long as it takes
  double connectTimeoutSeconds = 0;  // reaching the server, real time; 0: libcurl's default
  bool followRedirects = true;       // false: a 3xx reply is the outcome, an HTTP error (its status and body)
  std::size_t maxReplyBytes = 0;     // a longer reply body ends the request with a network error; 0: no limit
};

class HttpRequest : public Awaitable {
public:
  // An empty handle: not Valid, Done, and a network error "No request".
  HttpRequest() = default;

  bool Valid() const { return owner_ != nullptr; }
  // True once the request has finished, failed or been cancelled.
  bool Done() const;
  bool IsDone() const override { return Done(); }
  bool IsNetworkError() const;
  // Finished with a status of 400 or more, or with a redirect that was not to be followed.
  bool IsHttpError() const;
  bool Succeeded() const { return Done() && !IsNetworkError() && !IsHttpError(); }
  // The HTTP status once a response line arrived, else 0.
  long Status() const;
  // Why it failed: the transport's text for a network error, the status line for an HTTP error
  // ("HTTP/1.1 404 Not Found"); empty on success or while running.
  std::string Error() const;
  // The response body as received (bytes; may be partial while running).
  const std::string& Body() const;
  std::vector<std::uint8_t> BodyBytes() const;

  // Bytes of the request body sent so far, and the body's total size (0 when it has none).
  std::uint64_t BytesUploaded() const;
  std::uint64_t UploadSize() const;
  // BytesUploaded / UploadSize, 0 without a body.
  float UploadProgress() const;
  std::uint64_t BytesDownloaded() const;

  // Stops the request: it becomes Done with the network error "Request cancelled" and its
  // completion callback is not called. Nothing happens when it is already done.
  void Cancel();
  // Runs `callback` on the main thread (inside Http::Poll) when the request finishes; at once
  // when it has finished already. One callback per request; a later call replaces it.
  void OnComplete(std::function<void(const HttpRequest&)> callback);

private:
  friend class Http;
  struct Owner;
  explicit HttpRequest(std::shared_ptr<Owner> owner) : owner_(std::move(owner)) {}
  std::shared_ptr<Owner> owner_;
};

}  // namespace engine
