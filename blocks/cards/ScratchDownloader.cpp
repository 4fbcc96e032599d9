#include "ui/kit/Bind.h"
#include "blocks/cards/ScratchDownloader.h"

#include <algorithm>

#include "blocks/editor/ScratchProject.h"
#include "engine/core/Log.h"
#include "engine/net/OutsideRequest.h"
#include "engine/storage/Storage.h"
#include "projects/AppSettings.h"
#include "projects/ShareClient.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

void ScratchDownloader::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchDownloader.root", view_.root);
  kit::Need(out, "ScratchDownloader.code", view_.code);
}

void ScratchDownloader::Awake() {
  kit::CheckRequired(*this);
  if (auto* field = view_.code.Get()) {
    field->characterLimit = static_cast<int>(CodeDigits);
    field->onValueChanged.AddListener([self = ref<ScratchDownloader>()](const std::string& v) {
      if (ScratchDownloader* d = self.Get()) d->CodeChanged(v);
    });
  }
  if (auto* root = view_.root.Get()) root->SetActive(false);
}

bool ScratchDownloader::ValidCode(std::string_view code, std::size_t width) {
  return code.size() == width && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void ScratchDownloader::Show() {
  if (auto* root = view_.root.Get()) root->SetActive(true);
  if (auto* field = view_.code.Get()) {
    field->SetText("");
    field->ActivateInputField();
  }
  CodeChanged("");
}

void ScratchDownloader::Hide() {
  if (auto* root = view_.root.Get()) root->SetActive(false);
}

void ScratchDownloader::Colour(bool red) {
  failed_ = red;
  for (auto& box : view_.numbers)
    if (engine::Text* t = box.Get()) t->SetColor(red ? kit::Palette::Red() : kit::Palette::Ink());
}

void ScratchDownloader::CodeChanged(const std::string& value) {
  for (std::size_t i = 0; i < view_.numbers.size(); ++i)
    if (engine::Text* t = view_.numbers[i].Get()) kit::SetText(t, kit::Text::Plain(i < value.size() ? std::string(1, value[i]) : ""));
  Colour(false);
  if (value.size() != CodeDigits) return;
  if (!ValidCode(value)) {
    engine::Log::Warning("Share code refused: only digits go into the download address");
    Colour(true);
    return;
  }
  Download(value);
}

void ScratchDownloader::Download(const std::string& code) {
  const auto& settings = Zukiworks::Orrery::ShareClient::settings();
  request_ = engine::OutsideRequest::Send({.url = settings.server + std::string(DownloadPath) + code,
                                          .timeoutSeconds = settings.downloadTimeoutSeconds,
                                          .maxReplyBytes = settings.maxProgramBytes});
  request_.OnComplete([self = ref<ScratchDownloader>()](const engine::HttpRequest& r) {
    if (ScratchDownloader* d = self.Get()) d->Finished(r);
  });
}

std::string ScratchDownloader::Store(std::string_view bytes) {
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

void ScratchDownloader::Finished(const engine::HttpRequest& r) {
  if (!r.Succeeded()) {
    engine::Log::Warning("Download failed: " + r.Error());
    Colour(true);
    return;
  }
  // The program itself is not logged: only its size.
  engine::Log::Info("Downloaded " + std::to_string(r.Body().size()) + " bytes");
  const std::string path = Store(r.Body());
  if (path.empty()) {
    Colour(true);
    return;
  }
  engine::Log::Info("Stored the downloaded program as " + path);
  Hide();
  if (view_.downloaded) view_.downloaded();
}
