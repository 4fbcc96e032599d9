/*
 * Runs one project's card: it fills in the name, date and picture, and handles opening, renaming,
 * deleting and sharing. Awake binds the controls and looks up a stored share code; finding one
 * sets shared_, after which a tap on share only pulses the label. Otherwise the tap starts the
 * Share coroutine, with sharing_ holding off a second upload until it ends, and a received code
 * goes to AppSettings for later cards. Deletion removes the project first and the card last, after
 * its shrinking animation. Tween callbacks hold Ref handles and check them at each use, since
 * their objects may be gone by then.
 */
#include "projects/Card.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/ui/ContentSizeFitter.h"
#include "ui/localization/Vocabulary.h"

#include "projects/AppSettings.h"
#include "projects/AnalyticsSink.h"
#include "projects/Project.h"
#include "projects/ProjectGrid.h"
#include "projects/ShareClient.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Textures.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/Storage.h"
#include "ui/UiMotion.h"
#include "ui/drag/Chaser.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

namespace Zukiworks::Orrery {

Card::Card(CardView view, std::unique_ptr<ProjectXml> xml, engine::Ref<ProjectGrid> grid)
    : view_(std::move(view)), xml_(std::move(xml)), grid_(std::move(grid)) {}

void Card::Awake() {
  kit::CheckRequired(*this);
  // Reuses a CanvasGroup already on the object and adds one only when there is none; Animate fades
  // the card through it.
  canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>()
                     ? gameObject()->GetComponent<engine::CanvasGroup>()->ref<engine::CanvasGroup>()
                     : gameObject()->AddComponent<engine::CanvasGroup>()->ref<engine::CanvasGroup>();
  // Noted before a failed share can turn the label red, so a later success can put the colour
  // back.
  if (auto* first = view_.shareText.empty() ? nullptr : view_.shareText.front().Get()) shareColor_ = first->color();
  if (auto* b = kit::Ref(view_.open, "Card.open")) kit::Bind(b->onClick, this, &Card::LoadProject);
  if (auto* b = view_.options.Get(); b && view_.optionsShowButtons) kit::Bind(b->onClick, this, &Card::ToggleOptions);
  if (auto* b = kit::Ref(view_.share, "Card.share")) kit::Bind(b->onClick, this, &Card::ShareProject);
  for (const auto& hide : view_.hideOptions)
    if (auto* b = hide.Get()) kit::Bind(b->onClick, this, &Card::ToggleOptions);
  if (auto* b = kit::Ref(view_.remove, "Card.remove")) kit::Bind(b->onClick, this, &Card::DeleteProject);
  if (auto* f = kit::Ref(view_.name, "Card.name")) kit::Bind(f->onEndEdit, this, &Card::EndRenamingProject);
  // The options start invisible and inert. ToggleOptions reads the interactable flag as its open
  // or closed state, so it must be false here for the first tap to open them.
  if (auto* group = kit::Ref(view_.buttons, "Card.buttons")) {
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  if (auto code = AppSettings::Instance().GetProjectCode(xml_->path)) {
    ShowCode(*code);
    shared_ = true;
  }
}

void Card::OnDestroy() {
  // The name is empty when no picture was ever registered.
  if (!previewTexture_.empty()) engine::Textures::Unregister(previewTexture_);
}

void Card::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "Card.root", view_.root);
  kit::Need(out, "Card.name", view_.name);
  kit::Need(out, "Card.preview", view_.preview);
  kit::Need(out, "Card.placeholder", view_.placeholder);
  kit::Need(out, "Card.buttons", view_.buttons);
  kit::Need(out, "Card.shareText", view_.shareText);
  kit::Need(out, "Card.open", view_.open);
  kit::Need(out, "Card.options", view_.options);
  kit::Need(out, "Card.share", view_.share);
  kit::Need(out, "Card.remove", view_.remove);
}

void Card::SetName(const std::string& name) {
  if (auto* field = kit::Ref(view_.name, "Card.name")) field->SetTextWithoutNotify(name);
}

void Card::SetPreview(std::optional<engine::Bitmap> picture) {
  if (auto* placeholder = kit::Ref(view_.placeholder, "Card.placeholder")) placeholder->SetEnabled(!picture);
  auto* preview = view_.preview.Get();
  if (!preview) return;
  preview->gameObject()->SetActive(picture.has_value());
  if (!picture) return;
  // The picture keeps its proportions inside the card's face.
  if (picture->width > 0 && picture->height > 0) {
    auto* fitter = preview->gameObject()->GetComponent<engine::AspectRatioFitter>();
    if (!fitter) fitter = preview->gameObject()->AddComponent<engine::AspectRatioFitter>();
    // Width over height: a 400 by 300 picture gives about 1.33. The size has to be read before the
    // bitmap is moved into the texture registry below.
    fitter->SetAspectRatio(static_cast<float>(picture->width) / static_cast<float>(picture->height));
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
  }
  // The image refers to its texture by this name, which is built from the project's path; the
  // member keeps it so that OnDestroy can unregister the same one.
  previewTexture_ = "projects/preview:" + xml_->path;
  engine::Textures::Register(previewTexture_, std::move(*picture));
  preview->texture = previewTexture_;
}

// Clamping keeps the day to two digits and the month key within 1 to 12. For 2026, 3, 5 the day
// becomes "05" and the month name is looked up as "account.month.3".
std::string Card::FormatDate(int year, int month, int day) {
  char dd[8];
  std::snprintf(dd, sizeof dd, "%02d", std::clamp(day, 0, 99));
  const std::string name = Zukiworks::Localization::Vocabulary::Instance().Item("account.month." + std::to_string(std::clamp(month, 1, 12)));
  return std::string(dd) + " " + name + " " + std::to_string(year);
}

// The file clock may count from another epoch than the system clock, so only the distance to now
// is carried over: a file written 90 seconds ago has a difference of -90 s and lands 90 seconds
// before the system's present.
void Card::SetDate(std::filesystem::file_time_type date) {
  auto* text = view_.date.Get();
  if (!text) return;
  // The file clock's time as the system clock's, through the two clocks' present.
  const auto since = std::chrono::system_clock::now() +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(date - std::filesystem::file_time_type::clock::now());
  const std::time_t t = std::chrono::system_clock::to_time_t(since);
  std::tm local{};
  if (!localtime_r(&t, &local)) return;
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  text->SetText(FormatDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

void Card::LoadProject() {
  // The grid gets a plain pointer; the card goes on owning the ProjectXml.
  if (auto* grid = grid_.Get()) grid->LoadProject(xml_.get());
}

void Card::RenameProject() {
  if (auto* field = kit::Ref(view_.name, "Card.name")) engine::EventSystem::current().SetSelectedGameObject(field->gameObject());
}

void Card::EndRenamingProject(const std::string& text) {
  // The empty test comes first, so Rename is never called with an empty name. After a successful
  // rename the field already shows the typed text and is left alone.
  if (text.empty() || !Project::Rename(*xml_, text)) SetName(xml_->name);
}

void Card::DeleteProject() {
  // The deletion comes first: if it fails, the grid, the stored share code and the card stay as
  // they were.
  if (!Project::Delete(*xml_)) {
    engine::Log::Error("Project not deleted: " + xml_->path);
    return;
  }
  ProjectGrid::RemovePath(xml_->path);
  AppSettings::Instance().SetProjectCode(xml_->path, std::nullopt);  // a later project at this path starts unshared
  if (auto* sink = AnalyticsSink::Instance()) sink->ProjectDelete(engine::Guid::ParseOr(xml_->id, {}));
  Destroy();
}

void Card::Destroy() {
  if (auto* chaser = gameObject()->GetComponent<Chaser>()) chaser->DestroyTarget();
  // Captures a handle to the game object rather than the card, and destroys the object only once
  // the animation has ended. The engine:: prefix is needed, as a plain Destroy here would mean
  // this method.
  Animate(1, 0, [self = gameObject()->ref()] {
    if (auto* object = self.Get()) engine::Destroy(object);
  });
}

// One value drives both scale and opacity, so at 0.5 the card is half size and half transparent.
// The card takes no input while it moves; at the end input is switched back on before the action
// runs.
void Card::Animate(float start, float end, std::function<void()> action) {
  if (auto* group = canvasGroup_.Get()) group->SetInteractable(false);
  auto apply = [object = gameObject()->ref(), group = canvasGroup_](float v) {
    if (auto* o = object.Get()) o->transform().SetLocalScale({v, v, v});
    if (auto* g = group.Get()) g->SetAlpha(v);
  };
  auto done = [group = canvasGroup_, action = std::move(action)] {
    if (auto* g = group.Get()) g->SetInteractable(true);
    if (action) action();
  };
  engine::Tweens::Value(UiMotion::Def(kAnimateSeconds, engine::Ease::QuadInOut, this, apply, done), start, end);
}

void Card::ShowAnimation() { Animate(0, 1, {}); }

void Card::ToggleOptions() {
  auto* group = view_.buttons.Get();
  if (!group) return;
  // The state comes from the flag, not from the opacity, so a tap during a fade reverses it at
  // once. The new fade starts at the current opacity: closing at 0.4 runs from 0.4 to 0.
  const bool show = !group->interactable();
  group->SetInteractable(show);
  group->SetBlocksRaycasts(show);  // hidden buttons let taps through to the card
  engine::Tweens::Value(UiMotion::Def(kAnimateSeconds, engine::Ease::QuadInOut, group,
                                      [g = view_.buttons](float a) {
                                        if (auto* target = g.Get()) target->SetAlpha(a);
                                      }),
                        group->alpha(), show ? 1.f : 0.f);
}

void Card::ShareProject() {
  if (shared_) {
    PlayShareAnimation();
    return;
  }
  // Checked before the waiting display is begun, so a second tap does not start it again during an
  // upload.
  if (sharing_) return;
  auto* waiting = view_.waiting.Get();
  // The waiting display is optional: without it the upload runs untracked, and Share makes the
  // same null check before calling Settle.
  if (!waiting) {
    StartRoutine(Share());
    return;
  }
  waiting->Begin();
  waiting->Track(StartRoutine(Share()), *this);
}

void Card::ShowCode(const std::string& code) {
  for (auto& label : view_.shareText) kit::SetText(label.Get(), kit::Text::Plain(code));
}

void Card::PlayShareAnimation() {
  auto* first = view_.shareText.empty() ? nullptr : view_.shareText.front().Get();
  if (!first) return;
  engine::Tweens::Scale(first->gameObject(), {1, 1, 1}, UiMotion::Def(kPulseSeconds, engine::Ease::QuadOut, nullptr),
                        engine::Vector3{2, 2, 2});
}

engine::Routine Card::Share() {
  // Ends with the routine, also when Cancel stops it; a handle, since the card may be gone by then.
  struct Sharing {
    engine::Ref<Card> card;
    ~Sharing() {
      if (Card* c = card.Get()) c->sharing_ = false;
    }
  } sharing{ref<Card>()};
  sharing_ = true;
  // Copied before the wait, so the upload, the stored code and the log line all use the same path
  // even if xml_ changes meanwhile.
  const std::string path = xml_->path;
  auto bytes = engine::Storage::ReadBytes(path);
  engine::HttpRequest request =
      ShareClient::Upload(bytes ? std::string(bytes->begin(), bytes->end()) : std::string(), engine::Storage::FileName(path));
  co_await request;
  // When Settle returns false the result is discarded: labels, shared_ and the stored code stay
  // untouched, while the local guard still clears sharing_ on the way out.
  if (auto* waiting = view_.waiting.Get(); waiting && !waiting->Settle()) co_return;
  std::optional<std::string> code;
  // The code stays empty both when the request failed and when the reply holds no code, so the
  // steps below need just one test. A failure leaves shared_ false, and the next tap uploads
  // again.
  if (request.Succeeded()) code = ShareClient::ParseCode(request.Body());
  if (auto* reason = view_.shareReason.Get()) reason->gameObject()->SetActive(!code);
  if (code) {
    ShowCode(*code);
    // Undoes the red that an earlier failed attempt may have left.
    if (auto* first = view_.shareText.front().Get()) first->SetColor(shareColor_);
    shared_ = true;
    // A card made for this path while the code is valid finds it in Awake and starts out shared.
    AppSettings::Instance().SetProjectCode(path, *code);
  } else {
    // Under "Error!", what went wrong as the child can act on it.
    kit::SetText(view_.shareReason.Get(), kit::Text::Key(!bytes                   ? "projects.share_error.file"
                                                         : request.IsNetworkError() ? "projects.share_error.offline"
                                                                                    : "projects.share_error.refused"));
    // An unreadable file is tested first, so the local cause is logged whatever the request
    // returned. A request that succeeded can only get here because its reply gave no code.
    engine::Log::Warning("Share failed for " + path + ": " +
                         (!bytes ? std::string("the file cannot be read")
                          : request.Succeeded() ? std::string("the reply is not a share code")
                                                : request.Error()));
    if (auto* first = view_.shareText.front().Get()) {
      kit::SetText(first, kit::Text::Key("projects.share_error"));
      first->SetColor(kit::Palette::Red());
    }
  }
  // Reached after success and failure alike, so the pulse draws the eye to either the code or the
  // error text.
  PlayShareAnimation();
}

}  // namespace Zukiworks::Orrery
