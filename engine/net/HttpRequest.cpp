/*
 * Reads and steers one web request through the transfer state that copies of a handle share by way
 * of their owner. Nothing is sent or advanced here, so the getters report whatever the transfer
 * holds at that moment. A handle without an owner reads as finished with a network error, so code
 * that waits and then checks for failure needs no separate test for it.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>

#include "engine/net/HttpTransfer.h"

namespace engine {

namespace {
const std::string& EmptyText() {
  // Body returns a reference, so an empty handle needs a string that outlives the call.
  static const std::string empty;
  return empty;
}
}  // namespace

HttpFormField HttpFormField::File(std::string name, std::string bytes, std::string fileName,
                                  std::string contentType) {
  // An empty name would mark the part as a text field.
  if (fileName.empty()) fileName = "data.bin";
  return {std::move(name), std::move(bytes), std::move(fileName), std::move(contentType)};
}

bool HttpRequest::Done() const { return !owner_ || owner_->transfer->done; }
bool HttpRequest::IsNetworkError() const { return !owner_ || owner_->transfer->networkError; }
namespace {
// Status 404 counts either way; 302 counts only when redirects were refused.
bool HttpErrorStatus(const detail::HttpTransfer& t) { return t.status >= 400 || (t.redirectsRefused && t.status >= 300); }
}  // namespace

bool HttpRequest::IsHttpError() const {
  return owner_ && owner_->transfer->done && !owner_->transfer->networkError && HttpErrorStatus(*owner_->transfer);
}
long HttpRequest::Status() const { return owner_ ? owner_->transfer->status : 0; }
std::string HttpRequest::Error() const {
  if (!owner_) return "No request";
  const auto& t = *owner_->transfer;
  if (!t.done) return {};
  if (t.networkError) return t.error;
  if (HttpErrorStatus(t)) {
    std::string line = t.statusLine.empty() ? "HTTP " + std::to_string(t.status) : t.statusLine;
    return t.status < 400 ? "Redirect not followed: " + line : line;
  }
  return {};
}
const std::string& HttpRequest::Body() const { return owner_ ? owner_->transfer->body : EmptyText(); }
std::vector<std::uint8_t> HttpRequest::BodyBytes() const {
  const std::string& b = Body();
  return std::vector<std::uint8_t>(b.begin(), b.end());
}
std::uint64_t HttpRequest::BytesUploaded() const { return owner_ ? owner_->transfer->uploaded : 0; }
std::uint64_t HttpRequest::UploadSize() const { return owner_ ? owner_->transfer->uploadSize : 0; }
float HttpRequest::UploadProgress() const {
  const std::uint64_t size = UploadSize();
  // Without a body there is nothing to divide by.
  if (size == 0) return 0.0f;
  // A form's part headers count as uploaded too, so the ratio is clamped.
  return static_cast<float>(std::min(1.0, static_cast<double>(BytesUploaded()) / static_cast<double>(size)));
}
std::uint64_t HttpRequest::BytesDownloaded() const { return owner_ ? owner_->transfer->downloaded : 0; }

void HttpRequest::Cancel() {
  // A finished request keeps its outcome, so cancelling late cannot turn a success into an error.
  if (owner_ && !owner_->transfer->done) owner_->transfer->Fail("Request cancelled");
}

void HttpRequest::OnComplete(std::function<void(const HttpRequest&)> callback) {
  if (!owner_) return;
  // A finished transfer has no later completion to wait for, so the callback runs here, before
  // OnComplete returns.
  if (owner_->transfer->done) {
    if (callback) callback(*this);
    return;
  }
  owner_->transfer->onComplete = std::move(callback);
}

}  // namespace engine
