/*
 * Tracks one request's wait: Begin hides the senders and shows this row, Track keeps the routine
 * so that it can be stopped, and Answered, Cancel or OnDisable ends the wait. Each wait has a
 * number in attempt_, which a reply must match to be accepted. If Begin makes it 1 and Cancel
 * makes it 2, a late reply carrying 1 is dropped.
 */
#include "account/PendingRequest.h"

#include "account/Server.h"
#include "engine/core/Log.h"

namespace Zukiworks::User {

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

void PendingRequest::Track(engine::RoutineHandle routine) {
  // A request answered before this call has ended the wait, so its handle is not kept.
  if (waiting_) routine_ = routine;
}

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
  // Read before GiveBack, which deactivates this object and would make the result false.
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
  if (routine_) Server::Instance().StopRoutine(routine_);  // drops the transfer with it
  routine_ = {};
}

void PendingRequest::GiveBack() {
  // Cleared before the row is deactivated, so that OnDisable finds no wait to abandon.
  waiting_ = false;
  // Each sender as it was: the form may show some of them only to some accounts.
  for (std::size_t i = 0; i < senders_.size() && i < shownBefore_.size(); ++i)
    if (auto* s = senders_[i].Get()) s->SetActive(shownBefore_[i]);
  gameObject()->SetActive(false);
}

}  // namespace Zukiworks::User
