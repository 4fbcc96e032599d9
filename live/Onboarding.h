#pragma once
// Onboarding : engine::Component. The three introduction pages of the live panel: each page has
// its title, subtitle and page marker; at start the pictures fade in one after another, on the
// second page two pairs of them change places every second, the last page pulses the picture and
// its button says "Let's go", and the next press after it goes back to the hub's live page.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/ClipPlayer.h"
#include "ui/kit/Bind.h"
#include "ui/kit/RequiredHandles.h"

struct OnboardingView {
  engine::Ref<ClipPlayer> panelAnimator{};   // plays "swap"; required
  engine::Ref<ClipPlayer> canvasAnimator{};  // plays "scale"; required
  engine::Ref<engine::Text> title{}, subtitle{}, nextLabel{};  // required
  engine::Ref<engine::Image> nextIcon{};     // shown on the last page; optional
  std::vector<engine::Ref<engine::GameObject>> dots{};  // each page's marker, shown on its page
  std::vector<engine::Ref<engine::Graphic>> components{};  // faded in one after another
};

class Onboarding : public engine::Component, public kit::IRequiredHandles {
public:
  static constexpr int kPages = 3;
  static constexpr double kFadeSeconds = 0.2;
  static constexpr double kSwapSeconds = 1;
  static constexpr const char* kScreenName = "live_onboarding";

  explicit Onboarding(OnboardingView view) : view_(std::move(view)) {}

  int state() const { return state_; }
  bool swapping() const { return swapping_; }
  void SetState(int state);
  // Bound to the next button.
  void NextState() { SetState(state_ + 1); }
  // Every picture transparent, then the first fades in (each starts the next when it ends).
  void StartAnimation();
  void ShowAnimation(int component);
  // Back to the hub's live page.
  void LetsGo();

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override { kit::CheckRequired(*this); }
  void Start() override;

private:
  engine::Routine SwapAnimation();
  OnboardingView view_;
  int state_ = 0;
  bool swapping_ = false;
};
