/*
 * Turns a typed share code into a stored block program. Each change of the field's text goes to
 * CodeChanged, which passes a full-length code to Request; the get button reaches Request through
 * Get. Request checks the code, Download puts the waiting row in its waiting state, and Fetch
 * awaits the reply, checks it through Store, closes the panel and tells the page. Any failure on
 * the way ends in Colour(true) with the panel still open, so the child can correct the code.
 */
#include "ui/kit/Bind.h"
#include "blocks/cards/ScratchDownloader.h"

#include <algorithm>

#include "blocks/editor/ScratchProject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/EventSystem.h"
#include "engine/net/OutsideRequest.h"
#include "engine/storage/Storage.h"
#include "projects/AppSettings.h"
#include "projects/ShareClient.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

void ScratchDownloader::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchDownloader.root", view_.root);
  kit::Need(out, "ScratchDownloader.code", view_.code);
  kit::Need(out, "ScratchDownloader.get", view_.get);
  kit::Need(out, "ScratchDownloader.waiting", view_.waiting);
}

void ScratchDownloader::Awake() {
  kit::CheckRequired(*this);
  if (auto* field = view_.code.Get()) {
    field->characterLimit = static_cast<int>(CodeDigits);
    // The listener holds a reference instead of `this`, so a change reported after the component
    // is gone does nothing.
    field->onValueChanged.AddListener([self = ref<ScratchDownloader>()](const std::string& v) {
      if (ScratchDownloader* d = self.Get()) d->CodeChanged(v);
    });
  }
  if (auto* b = view_.get.Get()) kit::Bind(b->onClick, this, &ScratchDownloader::Get);
  if (auto* root = view_.root.Get()) root->SetActive(false);
}

bool ScratchDownloader::ValidCode(std::string_view code) {
  // all_of is true for an empty string, so an empty code is left to ParseCode. Ten digits are not
  // enough by themselves: 4294967295 fits 32 bits, 4294967296 does not.
  return std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         Zukiworks::Orrery::ShareClient::ParseCode(code).has_value();
}

bool ScratchDownloader::busy() const {
  const kit::PendingRequest* waiting = view_.waiting.Get();
  return waiting && waiting->waiting();
}

void ScratchDownloader::Show() {
  if (auto* root = view_.root.Get()) root->SetActive(true);
  if (auto* field = view_.code.Get()) {
    field->SetText("");
    // Selected, not only activated: typed keys go to the selected object, and the tap that opened
    // the panel left its button selected.
    engine::EventSystem::current().SetSelectedGameObject(field->gameObject());
    field->ActivateInputField();
  }
  // Called directly so that the boxes, the red colour and the get button are reset whether or not
  // SetText reports a change.
  CodeChanged("");
}

void ScratchDownloader::Hide() {
  // A download still waiting ends with the panel (its waiting row is disabled).
  if (auto* root = view_.root.Get()) root->SetActive(false);
}

void ScratchDownloader::Colour(bool red) {
  failed_ = red;
  for (auto& box : view_.numbers)
    if (engine::Text* t = box.Get()) t->SetColor(red ? kit::Palette::RedInk() : kit::Palette::Ink());
}

void ScratchDownloader::CodeChanged(const std::string& value) {
  // Every box is written, not only the typed ones, so deleting a digit empties its box: "427"
  // fills boxes 0 to 2 and blanks the rest.
  for (std::size_t i = 0; i < view_.numbers.size(); ++i)
    if (engine::Text* t = view_.numbers[i].Get()) kit::SetText(t, kit::Text::Plain(i < value.size() ? std::string(1, value[i]) : ""));
  // The red goes before Request runs, since Request may turn the boxes red again for this same
  // value.
  Colour(false);
  if (auto* b = view_.get.Get()) b->SetInteractable(ValidCode(value));
  if (value.size() == CodeDigits) Request(value);
}

void ScratchDownloader::Get() {
  const auto* field = view_.code.Get();
  Request(field ? field->text() : std::string());
}

void ScratchDownloader::Request(const std::string& code) {
  if (!ValidCode(code)) {
    engine::Log::Warning("Share code refused: it is no number the sharing server gives (" + std::to_string(code.size()) + " characters)");
    Colour(true);
    return;
  }
  Download(code);
}

void ScratchDownloader::Download(const std::string& code) {
  auto* waiting = view_.waiting.Get();
  // Without a waiting row nothing is fetched: Fetch stores a reply only after that row has
  // settled.
  if (!waiting) return;
  waiting->Begin();
  waiting->Track(StartRoutine(Fetch(code)), *this);
}

engine::Routine ScratchDownloader::Fetch(std::string code) {
  const auto& settings = Zukiworks::Orrery::ShareClient::settings();
  // Code 42 asks for the server's address followed by "/api/v1/download/42". The code is a
  // by-value parameter, so the routine keeps its own copy after the caller returns.
  engine::HttpRequest request = engine::OutsideRequest::Send({.url = settings.server + std::string(DownloadPath) + code,
                                                              .timeoutSeconds = settings.downloadTimeoutSeconds,
                                                              .maxReplyBytes = settings.maxProgramBytes});
  co_await request;
  auto* waiting = view_.waiting.Get();
  // The row is looked up again after the wait. When it is gone or does not settle, the reply is
  // dropped without turning the boxes red.
  if (!waiting || !waiting->Settle()) co_return;
  if (!request.Succeeded()) {
    engine::Log::Warning("Download failed: " + request.Error());
    Colour(true);
    co_return;
  }
  // The program itself is not logged: only its size.
  engine::Log::Info("Downloaded " + std::to_string(request.Body().size()) + " bytes");
  const std::string path = Store(request.Body());
  if (path.empty()) {
    Colour(true);
    co_return;
  }
  engine::Log::Info("Stored the downloaded program as " + path);
  Hide();
  if (view_.downloaded) view_.downloaded();
}

std::string ScratchDownloader::Store(std::string_view bytes) {
  // Parsing only decides whether to keep the reply; the bytes written are the reply's own. It
  // comes first, so a refused reply never gets a path.
  if (!ScratchProject::Parse(bytes)) return {};
  const std::string path = ScratchProject::PathForName("Downloaded");
  if (!engine::Storage::WriteFileAtomic(path, bytes)) {
    engine::Log::Warning("Downloaded program not written: " + path);
    return {};
  }
  // Whatever code an earlier program at this path had is not this program's.
  AppSettings::Instance().SetProjectCode(path, std::nullopt);
  return path;
}
