/*
 * Counts finished marks against the front entry of a queue of totals and sizes the indicator by
 * the ratio. IncreaseTotal fills the back entry while IncreaseCurrent measures against the front
 * one, so later chapters can be laid out before the first is done. UpdateProgress keeps the
 * clamped value, which Start and a resize show again.
 */
#include "tutorials/tours/TutorialProgressBar.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Bind.h"

void TutorialProgressBar::Awake() {
  kit::CheckRequired(*this);
  audio_ = GetComponent<engine::AudioSource>();
  if (auto* a = audio_.Get()) stepClip_ = a->clip();
}

engine::AudioSource* TutorialProgressBar::audio() const { return audio_.Get(); }

void TutorialProgressBar::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "TutorialProgressBar.indicator", view_.indicator);
  kit::Need(out, "TutorialProgressBar.full", view_.full);
}

// A chapter of no marks shows 0, never a division by zero.
float TutorialProgressBar::Ratio() const {
  const int of = total_.empty() ? 0 : total_.front();
  return of > 0 ? static_cast<float>(current_) / static_cast<float>(of) : 0.f;
}

void TutorialProgressBar::IncreaseTotal() { ++total_.back(); }

void TutorialProgressBar::IncreaseCurrent() {
  ++current_;
  if (auto* a = audio_.Get()) {
    // Compared after the increment: with a total of 3 the third mark plays finalClip, and a fourth
    // would play stepClip_ again.
    a->SetClip(!total_.empty() && current_ == total_.front() ? view_.finalClip : stepClip_);
    a->Play();
  }
  UpdateProgress(Ratio());
}

void TutorialProgressBar::Push() {
  total_.push_back(0);
  UpdateProgress(Ratio());
}

void TutorialProgressBar::Pop() {
  // Keeps at least one entry, which back() in IncreaseTotal relies on.
  if (total_.size() < 2) return;
  current_ = 0;
  total_.erase(total_.begin());
  UpdateProgress(0);
}

void TutorialProgressBar::UpdateProgress(float progress) {
  progress_ = engine::Clamp01(progress);
  if (auto* indicator = kit::Ref(view_.indicator, "TutorialProgressBar.indicator")) {
    auto* parent = indicator->gameObject()->parent();
    auto* box = parent ? parent->rectTransform<engine::RectTransform>() : nullptr;
    const float w = box ? box->rect().width : 0;
    const float h = indicator->rect().height;
    // With w 200 and h 20, progress 0.5 gives -90, leaving the stretched indicator 110 wide; 0
    // leaves it 20.
    indicator->SetOffsetMax({(progress_ - 1) * (w - h), 0});
  }
  if (auto* full = kit::Ref(view_.full, "TutorialProgressBar.full")) full->SetActive(engine::Approximately(progress_, 1));
}
