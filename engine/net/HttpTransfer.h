#pragma once
// Internal to engine/net: the state of one request, shared by the caller's handles and the client.
#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine::detail {

struct HttpTransfer {
  HttpTransfer() = default;
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;
  ~HttpTransfer() { Release(); }

  // Libcurl objects; all null once the transfer ended.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  std::string requestBody;  // kept here: libcurl reads it in place
  std::uint64_t readOffset = 0;

  bool done = false;
  bool networkError = false;
  long status = 0;
  std::string statusLine;  // "HTTP/1.1 404 Not Found", of the last response
  std::string error;
  std::string body;
  std::uint64_t uploaded = 0;
  std::uint64_t uploadSize = 0;
  std::uint64_t downloaded = 0;
  std::size_t maxReplyBytes = 0;  // 0: no limit
  bool replyTooLarge = false;
  bool redirectsRefused = false;  // a 3xx reply is an HTTP error

  std::function<void(const HttpRequest&)> onComplete;
  std::weak_ptr<void> owner;  // the handles' HttpRequest::Owner, to hand one to onComplete

  // Ends the transfer: releases libcurl's objects and records the outcome.
  void Finish(CURLcode code);
  // Ends it without a response (bad request, cancel).
  void Fail(std::string why);
  // Frees libcurl's objects and leaves the client's multi handle; safe to call twice.
  void Release();
};

// The client's shared multi handle (made on first use).
CURLM* HttpMulti();

}  // namespace engine::detail

namespace engine {

// Holds the transfer for the caller's handles; the last one to go cancels it.
struct HttpRequest::Owner {
  std::shared_ptr<detail::HttpTransfer> transfer;
  ~Owner() {
    if (transfer && !transfer->done) transfer->Fail("Request cancelled");
  }
};

}  // namespace engine
