#include "ui/kit/PendingRequest.h"

#include "engine/core/Log.h"
#include "ui/kit/Bind.h"

namespace kit {

namespace {
constexpr float kCancelMm = 24;  // "Cancel" and "Abbrechen" at the body size, with the button's padding
}  // namespace

void PendingRequest::Begin() {
  if (waiting_) Abandon("a newer one replaces it");
  ++attempt_;
  waiting_ = true;
  shownBefore_.clear();
  for (const auto& sender : senders_) {
    auto* s = sender.Get();
    shownBefore_.push_back(s && s->activeSelf());
    if (s) s->SetActive(false);
  }
  gameObject()->SetActive(true);
}

void PendingRequest::Track(engine::RoutineHandle routine, engine::Component& owner) {
  if (!waiting_) return;
  routine_ = routine;
  owner_ = owner.ref<engine::Component>();
}

bool PendingRequest::Settle() { return waiting_ && Answered(attempt_); }

void PendingRequest::Cancel() {
  if (!waiting_) return;
  Abandon("cancelled");
  GiveBack();
}

void PendingRequest::OnDisable() {
  if (!waiting_) return;
  Abandon("its screen is gone");
  GiveBack();
}

bool PendingRequest::Answered(std::uint64_t attempt) {
  if (attempt != attempt_ || !waiting_) {
    engine::Log::Info(what_ + " reply dropped: it was cancelled or replaced");
    return false;
  }
  const bool shown = gameObject()->activeInHierarchy();
  routine_ = {};
  GiveBack();
  if (!shown) engine::Log::Info(what_ + " reply dropped: its screen is no longer shown");
  return shown;
}

void PendingRequest::Abandon(const char* why) {
  engine::Log::Info(what_ + " abandoned: " + why);
  ++attempt_;  // whatever still comes back for it is dropped
  waiting_ = false;
  // Stopping the routine drops its transfer. The client is not made anew for it (the app may be
  // closing).
  if (auto* owner = owner_.Get(); routine_ && owner && !owner->IsDestroying()) owner->StopRoutine(routine_);
  routine_ = {};
}

void PendingRequest::GiveBack() {
  waiting_ = false;
  // Each sender as it was: the form may show some of them only to some accounts.
  for (std::size_t i = 0; i < senders_.size() && i < shownBefore_.size(); ++i)
    if (auto* s = senders_[i].Get()) s->SetActive(shownBefore_[i]);
  gameObject()->SetActive(false);
}

PendingRequest* WaitingRow(GameObject* parent, const std::string& what, const std::vector<GameObject*>& senders) {
  auto* row = Group(parent, "WaitingRow", {.axis = Axis::Row, .spacingMm = Size::GapMm, .expandCross = false},
                    {.minHeightMm = Size::TapMm, .flexibleWidth = 1});
  Label(row, {.name = "Waiting", .text = Text::Key("account.waiting"), .style = TextStyle::Body, .colour = Palette::InkSoft(),
              .align = engine::TextAnchor::MiddleLeft, .wrap = true, .box = {.minHeightMm = Size::TapMm, .flexibleWidth = 1}});
  // Cancel keeps its word whole in a narrow place (a card's pop-up); the waiting words shrink first.
  auto cancel = Button(row, {.name = "Cancel", .text = Text::Key("cancel"), .role = Role::Secondary,
                             .box = {.minWidthMm = kCancelMm, .minHeightMm = Size::TapMm}});
  std::vector<engine::Ref<GameObject>> hidden;
  for (auto* sender : senders) hidden.push_back(sender->ref());
  auto* pending = row->AddComponent<PendingRequest>(what, std::move(hidden));
  Bind(cancel.button->onClick, pending, &PendingRequest::Cancel);
  row->SetActive(false);
  return pending;
}

}  // namespace kit
