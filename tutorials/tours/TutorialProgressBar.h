#pragma once
// TutorialProgressBar : engine::Component, kit::IRequiredHandles. The tutorial's progress: a queue
// of chapters, each a number of marks; the first chapter is the one being counted. The indicator
// is stretched over its parent and grows from its own height (0) to the parent's width (1); `full`
// shows only at 1. A mark plays the audio source's clip, the chapter's last one `finalClip`.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/Build.h"
#include "ui/kit/RequiredHandles.h"

namespace engine {
class AudioSource;
}

struct TutorialProgressBarView {
  engine::Ref<engine::RectTransform> indicator;
  engine::Ref<engine::GameObject> full;
  std::shared_ptr<const engine::AudioClip> finalClip;
};

class TutorialProgressBar : public engine::Component, public kit::IRequiredHandles, public engine::IRectTransformListener {
public:
  explicit TutorialProgressBar(TutorialProgressBarView view) : view_(std::move(view)) {}

  // Marks per chapter, first chapter first; [0] at creation.
  const std::vector<int>& total() const { return total_; }
  // Marks completed in the first chapter.
  int current() const { return current_; }
  // The progress last shown, 0 to 1.
  float progress() const { return progress_; }

  // While a tutorial builds its steps: one more mark in the last chapter.
  void IncreaseTotal();
  // A mark completed: plays its clip and shows the progress.
  void IncreaseCurrent();
  // Appends a chapter of no marks.
  void Push();
  // Ends the first chapter: progress back to 0. Without a chapter after it, nothing happens.
  void Pop();
  // Shows `progress` (clamped to 0..1).
  void UpdateProgress(float progress);

  engine::AudioSource* audio() const;
  const TutorialProgressBarView& view() const { return view_; }
  std::shared_ptr<const engine::AudioClip> stepClip() const { return stepClip_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: takes the audio source beside it and its clip as the step clip.
  void Awake() override;
  // Start: layout has run; shows the progress so far (0 for a new bar).
  void Start() override { UpdateProgress(progress_); }
  // The track was fitted anew (beside the dock's drawer): the indicator keeps its share of it.
  void OnRectTransformDimensionsChange() override { UpdateProgress(progress_); }

private:
  float Ratio() const;
  TutorialProgressBarView view_;
  engine::Ref<engine::AudioSource> audio_;
  std::shared_ptr<const engine::AudioClip> stepClip_;
  std::vector<int> total_{0};
  int current_ = 0;
  float progress_ = 0;
};

// The bar the editor screen shows while a tutorial runs: a navy track, the green indicator, the
// complete badge at its end, the mark chimes. Shown from 0; the selector activates its object.
TutorialProgressBar* BuildTutorialProgressBar(engine::GameObject* parent, const kit::Box& box = {}, const kit::Place& place = {});
