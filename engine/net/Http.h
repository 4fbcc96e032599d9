#pragma once
// Http: the app's web client over libcurl's multi interface.
//
// Requests are started at once and progress only inside Poll, which runs once a frame in the
// frame loop's main-thread-queue phase (before routines), on the main thread; completion
// callbacks run there too. Several requests may be in flight. Redirects are followed; only http,
// https and file addresses are accepted.
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

class Http {
public:
  // From now on libcurl (some thirty libraries with TLS, Kerberos and LDAP) is opened for the
  // first request on the opening thread: requests made until it is open wait, and start in order
  // with the first Poll after. Without it the first request opens it itself, on the caller's
  // thread (tools, tests). The app's: opened on the main thread, it cost the frame of its first request 20 ms.
  static void OpenOnOpeningThread();
  static HttpRequest Send(HttpRequestDef def);
  // A request that failed before it started: Done, with the network error `why`.
  static HttpRequest Failed(std::string why);

  static HttpRequest Get(std::string url, std::vector<HttpHeader> headers = {});
  // POST of a raw body with the given content type (sent even when the body is empty).
  static HttpRequest Post(std::string url, std::string body, std::string contentType,
                          std::vector<HttpHeader> headers = {});
  static HttpRequest PostJson(std::string url, std::string json, std::vector<HttpHeader> headers = {});
  // POST as multipart/form-data.
  static HttpRequest PostForm(std::string url, std::vector<HttpFormField> fields,
                              std::vector<HttpHeader> headers = {});
  // PUT of the whole body; its upload progress is readable from the handle.
  static HttpRequest Put(std::string url, std::string body, std::vector<HttpHeader> headers = {});

  // Advances every transfer and finishes those that ended. The frame loop calls it (hooked on the
  // first request); code without a frame loop calls it itself.
  static void Poll();
  // Blocks until some transfer has news or `maxMilliseconds` passed (tools and tests that have
  // no frame loop; the app never calls it).
  static void WaitForActivity(int maxMilliseconds);
  // Requests started (or waiting for libcurl to open) and not yet finished.
  static int ActiveCount();
};

}  // namespace engine
