#include "engine/net/Http.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/FrameDemand.h"
#include "engine/core/LibrarySymbol.h"
#include "engine/core/Log.h"
#include "engine/core/OpeningThread.h"
#include "engine/core/StaticState.h"
#include "engine/net/HttpTransfer.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

namespace {
// libcurl (and the TLS, Kerberos and LDAP libraries under it) is opened for the first request:
// linked at start, its libraries would cost every start-up their loading and symbol binding. The
// app has it opened on the opening thread (Http::OpenOnOpeningThread): opened on the main thread,
// it cost the frame of the first request 20 ms.
struct CurlApi {
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_mime_addpart) mime_addpart = nullptr;
  decltype(&curl_mime_data) mime_data = nullptr;
  decltype(&curl_mime_filename) mime_filename = nullptr;
  decltype(&curl_mime_free) mime_free = nullptr;
  decltype(&curl_mime_init) mime_init = nullptr;
  decltype(&curl_mime_name) mime_name = nullptr;
  decltype(&curl_mime_type) mime_type = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  std::string missing;  // why it could not be opened; empty when it was
};


const CurlApi& Curl() {
  static const CurlApi api = [] {
    CurlApi c;
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);  // kept for the process
    if (!library) {
      const char* why = ::dlerror();
      c.missing = why ? why : "libcurl.so.4 not found";
      return c;
    }
    if (!(BindSymbol(library, "curl_easy_cleanup", c.easy_cleanup) &&
        BindSymbol(library, "curl_easy_getinfo", c.easy_getinfo) &&
        BindSymbol(library, "curl_easy_init", c.easy_init) &&
        BindSymbol(library, "curl_easy_setopt", c.easy_setopt) &&
        BindSymbol(library, "curl_easy_strerror", c.easy_strerror) &&
        BindSymbol(library, "curl_global_init", c.global_init) &&
        BindSymbol(library, "curl_mime_addpart", c.mime_addpart) &&
        BindSymbol(library, "curl_mime_data", c.mime_data) &&
        BindSymbol(library, "curl_mime_filename", c.mime_filename) &&
        BindSymbol(library, "curl_mime_free", c.mime_free) &&
        BindSymbol(library, "curl_mime_init", c.mime_init) &&
        BindSymbol(library, "curl_mime_name", c.mime_name) &&
        BindSymbol(library, "curl_mime_type", c.mime_type) &&
        BindSymbol(library, "curl_multi_add_handle", c.multi_add_handle) &&
        BindSymbol(library, "curl_multi_info_read", c.multi_info_read) &&
        BindSymbol(library, "curl_multi_init", c.multi_init) &&
        BindSymbol(library, "curl_multi_perform", c.multi_perform) &&
        BindSymbol(library, "curl_multi_poll", c.multi_poll) &&
        BindSymbol(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
        BindSymbol(library, "curl_slist_append", c.slist_append) &&
        BindSymbol(library, "curl_slist_free_all", c.slist_free_all)))
      c.missing = "libcurl.so.4 lacks a function";
    return c;
  }();
  return api;
}
}  // namespace

namespace detail {

namespace {
struct Client {
  CURLM* multi = nullptr;
  std::unordered_set<HttpTransfer*> active;
};

// Never destroyed: requests held by other statics may end after it during exit.
Client& TheClient() {
  static Client* client = [] {
    auto* c = new Client;
    if (!Curl().missing.empty()) {
      Log::Warning("HTTP unavailable: " + Curl().missing);
      return c;
    }
    Curl().global_init(CURL_GLOBAL_DEFAULT);
    // The TLS library's exit handler, registered just now, frees the state of the threads ended
    // by then; one registered after it runs before it, so an exit that skips main's own ending
    // (the display gone) stops the opening thread first instead of leaving its state behind.
    std::atexit(&OpeningThread::Finish);
    c->multi = Curl().multi_init();
    return c;
  }();
  return *client;
}

// Polled once a frame from the first request on.
void HookIntoFrameLoop() {
  static Subscription hook = FrameLoop::AddHook(FramePhase::MainThreadQueue, [] { Http::Poll(); });
}

// Whether the client is made on the opening thread (Http::OpenOnOpeningThread). Main thread.
bool& MadeAside() {
  static bool aside = false;
  return aside;
}
StaticState::Registrar madeAside("http.made-aside", [] { MadeAside() = false; });
// Its making there, posted by the first request. Main thread.
std::shared_future<void>& Opening() {
  static std::shared_future<void> opening;
  return opening;
}
void StartOpening() {
  if (MadeAside() && !Opening().valid()) Opening() = OpeningThread::Post([] { TheClient(); }).share();
}
// True when requests can start now: otherwise they wait for the making under way. Made by the
// first request itself when it is not made aside.
bool ClientReady() {
  const std::shared_future<void>& opening = Opening();
  if (opening.valid()) return opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  return !MadeAside();
}

// Requests made before the client was ready, started by the first poll after.
struct Waiting {
  std::shared_ptr<HttpTransfer> transfer;
  HttpRequestDef def;
};
std::vector<Waiting>& WaitingRequests() {
  static std::vector<Waiting> waiting;
  return waiting;
}
}  // namespace

CURLM* HttpMulti() { return TheClient().multi; }

void HttpTransfer::Release() {
  if (easy) {
    Curl().multi_remove_handle(HttpMulti(), easy);
    Curl().easy_cleanup(easy);
    easy = nullptr;
    TheClient().active.erase(this);
  }
  if (mime) Curl().mime_free(mime);
  mime = nullptr;
  if (headerList) Curl().slist_free_all(headerList);
  headerList = nullptr;
  requestBody.clear();
  requestBody.shrink_to_fit();
}

void HttpTransfer::Finish(CURLcode code) {
  if (done) return;
  curl_off_t value = 0;
  if (Curl().easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &value) == CURLE_OK && value > 0)
    uploaded = static_cast<std::uint64_t>(value);
  long code2 = 0;
  if (Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code2) == CURLE_OK && code2 != 0) status = code2;
  if (code != CURLE_OK) {
    networkError = true;
    if (replyTooLarge || code == CURLE_FILESIZE_EXCEEDED) error = "Reply larger than " + std::to_string(maxReplyBytes) + " bytes";
    else error = errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(Curl().easy_strerror(code));
  }
  done = true;
  Release();
}

void HttpTransfer::Fail(std::string why) {
  if (done) return;
  networkError = true;
  error = std::move(why);
  done = true;
  onComplete = nullptr;
  Release();
}

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpTransfer*>(user);
  // Past the limit the transfer ends here (a short count is libcurl's write error).
  if (t->maxReplyBytes > 0 && t->body.size() + size * count > t->maxReplyBytes) {
    t->replyTooLarge = true;
    return 0;
  }
  t->body.append(data, size * count);
  t->downloaded += size * count;
  return size * count;
}

// Keeps the status line of the last response (after redirects and "100 Continue").
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpTransfer*>(user);
  std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    t->statusLine = line;
    const auto space = line.find(' ');
    if (space != std::string::npos) t->status = std::strtol(line.c_str() + space + 1, nullptr, 10);
  }
  return size * count;
}

size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpTransfer*>(user);
  const std::uint64_t left = t->requestBody.size() - t->readOffset;
  const size_t n = static_cast<size_t>(std::min<std::uint64_t>(left, size * count));
  std::memcpy(buffer, t->requestBody.data() + t->readOffset, n);
  t->readOffset += n;
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t downloadedNow, curl_off_t, curl_off_t uploadedNow) {
  auto* t = static_cast<HttpTransfer*>(user);
  if (uploadedNow > 0) t->uploaded = std::max<std::uint64_t>(t->uploaded, static_cast<std::uint64_t>(uploadedNow));
  (void)downloadedNow;
  return 0;
}

bool HasHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const HttpHeader& h) {
    return h.name.size() == name.size() &&
           std::equal(h.name.begin(), h.name.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  });
}

bool HeaderIsSafe(const HttpHeader& h) {
  auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  return !h.name.empty() && std::none_of(h.name.begin(), h.name.end(), bad) &&
         std::none_of(h.value.begin(), h.value.end(), bad) && h.name.find(':') == std::string::npos;
}

void BuildForm(HttpTransfer& t, const std::vector<HttpFormField>& form) {
  t.mime = Curl().mime_init(t.easy);
  for (const auto& field : form) {
    curl_mimepart* part = Curl().mime_addpart(t.mime);
    Curl().mime_name(part, field.name.c_str());
    Curl().mime_data(part, field.data.data(), field.data.size());
    if (!field.fileName.empty()) Curl().mime_filename(part, field.fileName.c_str());
    if (!field.contentType.empty()) Curl().mime_type(part, field.contentType.c_str());
  }
  Curl().easy_setopt(t.easy, CURLOPT_MIMEPOST, t.mime);
}

// What a request uploads: its body, or its form's payload (the part headers are not counted).
std::uint64_t UploadSizeOf(const HttpRequestDef& def) {
  if (def.method == HttpMethod::Get) return 0;
  if (def.method == HttpMethod::Post && !def.form.empty()) {
    std::uint64_t size = 0;
    for (const auto& field : def.form) size += field.data.size();
    return size;
  }
  return def.body.size();
}

}  // namespace
}  // namespace detail

using detail::HttpTransfer;

namespace detail {
namespace {
// Hands the request to libcurl; on failure the transfer ends with the reason.
void Start(const std::shared_ptr<HttpTransfer>& transfer, HttpRequestDef& def) {
  HttpTransfer& t = *transfer;
  if (!HttpMulti()) {
    t.Fail("No HTTP library");
    return;
  }
  t.easy = Curl().easy_init();
  if (!t.easy) {
    t.Fail("Cannot create request");
    return;
  }
  CURL* e = t.easy;
  Curl().easy_setopt(e, CURLOPT_URL, def.url.c_str());
  Curl().easy_setopt(e, CURLOPT_PRIVATE, transfer.get());
  Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, def.followRedirects ? 1L : 0L);
  Curl().easy_setopt(e, CURLOPT_MAXREDIRS, 16L);
  t.redirectsRefused = !def.followRedirects;
  t.maxReplyBytes = def.maxReplyBytes;
  if (def.maxReplyBytes > 0) Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(def.maxReplyBytes));
  Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  Curl().easy_setopt(e, CURLOPT_WRITEDATA, transfer.get());
  Curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  Curl().easy_setopt(e, CURLOPT_HEADERDATA, transfer.get());
  Curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  Curl().easy_setopt(e, CURLOPT_XFERINFODATA, transfer.get());
  if (def.timeoutSeconds > 0)
    Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, def.timeoutSeconds * 1000.0)));
  if (def.connectTimeoutSeconds > 0)
    Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1.0, def.connectTimeoutSeconds * 1000.0)));

  switch (def.method) {
    case HttpMethod::Get:
      Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Post:
      if (!def.form.empty()) {
        BuildForm(t, def.form);
      } else {
        t.requestBody = std::move(def.body);
        Curl().easy_setopt(e, CURLOPT_POST, 1L);
        Curl().easy_setopt(e, CURLOPT_POSTFIELDS, t.requestBody.data());
        Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
      }
      break;
    case HttpMethod::Put:
      t.requestBody = std::move(def.body);
      Curl().easy_setopt(e, CURLOPT_UPLOAD, 1L);
      Curl().easy_setopt(e, CURLOPT_READFUNCTION, OnRead);
      Curl().easy_setopt(e, CURLOPT_READDATA, transfer.get());
      Curl().easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
      break;
  }

  // No "Expect: 100-continue": small devices answer bodies directly, and the wait costs a second.
  t.headerList = Curl().slist_append(t.headerList, "Expect:");
  if (!def.contentType.empty() && !HasHeader(def.headers, "Content-Type"))
    t.headerList = Curl().slist_append(t.headerList, ("Content-Type: " + def.contentType).c_str());
  for (const auto& h : def.headers) {
    // "Name;" is libcurl's way to send a header with an empty value.
    const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    t.headerList = Curl().slist_append(t.headerList, line.c_str());
  }
  Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

  if (Curl().multi_add_handle(HttpMulti(), e) != CURLM_OK) {
    t.Fail("Cannot start request");
    return;
  }
  TheClient().active.insert(transfer.get());
}

}  // namespace
}  // namespace detail

HttpRequest Http::Send(HttpRequestDef def) {
  detail::HookIntoFrameLoop();
  auto transfer = std::make_shared<HttpTransfer>();
  auto owner = std::make_shared<HttpRequest::Owner>();
  owner->transfer = transfer;
  transfer->owner = owner;
  HttpRequest handle(owner);

  for (const auto& h : def.headers) {
    if (!detail::HeaderIsSafe(h)) {
      Log::Warning("HTTP request refused, bad header: " + h.name);
      transfer->Fail("Bad request header");
      return handle;
    }
  }
  transfer->uploadSize = detail::UploadSizeOf(def);
  detail::StartOpening();
  if (detail::ClientReady() && detail::WaitingRequests().empty()) detail::Start(transfer, def);
  else detail::WaitingRequests().push_back({transfer, std::move(def)});  // in order, after those waiting
  return handle;
}

void Http::OpenOnOpeningThread() { detail::MadeAside() = true; }

HttpRequest Http::Failed(std::string why) {
  auto transfer = std::make_shared<HttpTransfer>();
  auto owner = std::make_shared<HttpRequest::Owner>();
  owner->transfer = transfer;
  transfer->owner = owner;
  transfer->Fail(std::move(why));
  return HttpRequest(owner);
}

HttpRequest Http::Get(std::string url, std::vector<HttpHeader> headers) {
  return Send({.method = HttpMethod::Get, .url = std::move(url), .headers = std::move(headers)});
}

HttpRequest Http::Post(std::string url, std::string body, std::string contentType, std::vector<HttpHeader> headers) {
  return Send({.method = HttpMethod::Post,
               .url = std::move(url),
               .headers = std::move(headers),
               .contentType = std::move(contentType),
               .body = std::move(body)});
}

HttpRequest Http::PostJson(std::string url, std::string json, std::vector<HttpHeader> headers) {
  return Post(std::move(url), std::move(json), "application/json", std::move(headers));
}

HttpRequest Http::PostForm(std::string url, std::vector<HttpFormField> fields, std::vector<HttpHeader> headers) {
  return Send({.method = HttpMethod::Post, .url = std::move(url), .headers = std::move(headers), .form = std::move(fields)});
}

HttpRequest Http::Put(std::string url, std::string body, std::vector<HttpHeader> headers) {
  return Send({.method = HttpMethod::Put, .url = std::move(url), .headers = std::move(headers), .body = std::move(body)});
}

void Http::Poll() {
  if (!detail::ClientReady()) return;
  // The requests that waited for the client; one that cannot start ends as it would have at its
  // sending, its callback told.
  std::vector<detail::Waiting> waiting;
  waiting.swap(detail::WaitingRequests());
  for (detail::Waiting& w : waiting) {
    HttpTransfer& t = *w.transfer;
    auto owner = std::static_pointer_cast<HttpRequest::Owner>(t.owner.lock());
    if (!owner || t.done) continue;  // dropped or cancelled meanwhile
    auto callback = std::move(t.onComplete);
    t.onComplete = nullptr;
    detail::Start(w.transfer, w.def);
    if (!t.done) t.onComplete = std::move(callback);
    else if (callback) callback(HttpRequest(owner));
  }
  auto& client = detail::TheClient();
  if (client.active.empty()) return;
  FrameDemand::Next();  // transfers move on only as they are polled
  int running = 0;
  Curl().multi_perform(client.multi, &running);

  // Collect first: a callback may start or drop requests, which changes libcurl's message queue.
  std::vector<std::pair<std::shared_ptr<HttpRequest::Owner>, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* msg = Curl().multi_info_read(client.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* raw = nullptr;
    Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    auto* t = reinterpret_cast<HttpTransfer*>(raw);
    if (!t || !client.active.count(t)) continue;
    if (auto owner = std::static_pointer_cast<HttpRequest::Owner>(t->owner.lock()))
      finished.emplace_back(std::move(owner), msg->data.result);
  }
  for (auto& [owner, code] : finished) owner->transfer->Finish(code);
  for (auto& [owner, code] : finished) {
    auto callback = std::move(owner->transfer->onComplete);
    owner->transfer->onComplete = nullptr;
    if (callback) callback(HttpRequest(owner));
  }
}

void Http::WaitForActivity(int maxMilliseconds) {
  if (!detail::ClientReady()) {
    detail::Opening().wait_for(std::chrono::milliseconds(maxMilliseconds));  // the client's making is news
    return;
  }
  if (!detail::HttpMulti()) return;
  Curl().multi_poll(detail::HttpMulti(), nullptr, 0, maxMilliseconds, nullptr);
}

int Http::ActiveCount() {
  const auto& waiting = detail::WaitingRequests();
  const int waits = static_cast<int>(std::count_if(waiting.begin(), waiting.end(), [](const detail::Waiting& w) {
    return !w.transfer->done && !w.transfer->owner.expired();
  }));
  return detail::ClientReady() ? waits + static_cast<int>(detail::TheClient().active.size()) : waits;
}

}  // namespace engine
