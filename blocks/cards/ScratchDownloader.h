#pragma once
// ScratchDownloader : engine::Component. The panel where a child types a share code, one digit a
// box; a complete code fetches the shared program ("GET /api/v1/download/<code>" on the sharing
// server) and stores it as a new program (Downloaded.xml, Downloaded0.xml, ...). A reply is kept
// only when it is a block program (at most 1 MB, no document type); otherwise, and on any
// failure, the boxes turn red and nothing is written.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

struct ScratchDownloaderView {
  engine::Ref<engine::GameObject> root{};  // shown while open
  engine::Ref<engine::InputField> code{};
  std::vector<engine::Ref<engine::Text>> numbers{};  // one box per digit
  std::function<void()> downloaded{};  // the page refreshes its cards
};

class ScratchDownloader : public engine::Component, public kit::IRequiredHandles {
public:
  // The sharing service issues six-digit codes; the boxes fit them.
  static constexpr std::size_t CodeDigits = 6;
  static constexpr std::string_view DownloadPath = "/api/v1/download/";

  explicit ScratchDownloader(ScratchDownloaderView view) : view_(std::move(view)) {}

  // Empties the code and focuses it.
  void Show();
  void Hide();
  // Bound to the code field: fills the boxes and, once the code is complete, downloads.
  void CodeChanged(const std::string& value);
  // Only ASCII digits, exactly `width` of them, may go into the request's path.
  static bool ValidCode(std::string_view code, std::size_t width = CodeDigits);
  // Checks a reply and stores it; the path written, or empty when the reply was refused.
  static std::string Store(std::string_view bytes);

  bool busy() const { return request_.Valid() && !request_.Done(); }
  // True while the boxes show the last attempt failed.
  bool failed() const { return failed_; }

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;

private:
  void Download(const std::string& code);
  void Finished(const engine::HttpRequest& request);
  void Colour(bool red);

  ScratchDownloaderView view_;
  engine::HttpRequest request_;
  bool failed_ = false;
};
