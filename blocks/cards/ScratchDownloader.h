#pragma once
// ScratchDownloader : engine::Component. The panel where a child types a share code, one digit a
// box; a complete code fetches the shared program ("GET /api/v1/download/<code>" on the sharing
// server) and stores it as a new program (Downloaded.xml, Downloaded0.xml, ...). A reply is kept
// only when it is a block program (at most 1 MB, no document type); otherwise, and on any
// failure, the boxes turn red and nothing is written. While the download waits, the waiting row
// stands in for the panel's buttons, and its Cancel ends the download.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/PendingRequest.h"
#include "ui/kit/RequiredHandles.h"

struct ScratchDownloaderView {
  engine::Ref<engine::GameObject> root{};  // shown while open
  engine::Ref<engine::InputField> code{};
  std::vector<engine::Ref<engine::Text>> numbers{};  // one box per digit
  engine::Ref<engine::Button> get{};                 // downloads a code shorter than the boxes
  engine::Ref<kit::PendingRequest> waiting{};        // in the buttons' place while a download waits
  std::function<void()> downloaded{};  // the page refreshes its cards
};

class ScratchDownloader : public engine::Component, public kit::IRequiredHandles {
public:
  // Share codes are decimal numbers of 32 bits: up to ten digits, one box each.
  static constexpr std::size_t CodeDigits = 10;
  static constexpr std::string_view DownloadPath = "/api/v1/download/";

  explicit ScratchDownloader(ScratchDownloaderView view) : view_(std::move(view)) {}

  // Empties the code and gives it the keyboard.
  void Show();
  void Hide();
  // Bound to the code field: fills the boxes; a code as long as the boxes downloads at once.
  void CodeChanged(const std::string& value);
  // Bound to the get button: downloads the typed code when it is complete.
  void Get();
  // A code the sharing server can have given: ASCII digits only (nothing else goes into the
  // request's path) whose number fits 32 bits unsigned.
  static bool ValidCode(std::string_view code);
  // Checks a reply and stores it; the path written, or empty when the reply was refused.
  static std::string Store(std::string_view bytes);

  bool busy() const;
  // True while the boxes show the last attempt failed.
  bool failed() const { return failed_; }

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;

private:
  // Downloads `code` when it is one the server can have given; otherwise the boxes turn red.
  void Request(const std::string& code);
  void Download(const std::string& code);
  engine::Routine Fetch(std::string code);
  void Colour(bool red);

  ScratchDownloaderView view_;
  bool failed_ = false;
};
