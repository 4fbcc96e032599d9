/*
 * Runs the introduction as a page counter: Start shows page 0 and begins the fade, each press of
 * the next button raises the state, and a state past the last page leaves for the hub. SetState is
 * the one place that changes the page, and it also starts and stops the picture swapping, through
 * the flag swapping_ that the routine reads between its waits. The fade runs beside this as a
 * chain of tweens and does not depend on the page.
 */
#include "live/Onboarding.h"

#include <array>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "handover/Handover.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"

namespace {
struct Page {
  const char* title;
  const char* subtitle;
};
constexpr std::array<Page, Onboarding::kPages> kPageTexts = {{
    {"live.onboarding.title0", "live.onboarding.subtitle0"},
    {"live.onboarding.title1", "live.onboarding.subtitle1"},
    {"live.onboarding.title2", "live.onboarding.subtitle2"},
}};
}  // namespace

void Onboarding::Start() {
  SetState(0);
  StartAnimation();
}

void Onboarding::SetState(int state) {
  state_ = state;
  // The markers are set before the range checks, so a state without a page, such as 3, switches
  // them all off.
  for (std::size_t i = 0; i < view_.dots.size(); ++i)
    if (engine::GameObject* dot = view_.dots[i].Get()) dot->SetActive(static_cast<int>(i) == state);
  if (state >= kPages) {
    LetsGo();
    return;
  }
  // A negative state keeps the texts already shown; going on would index kPageTexts out of range.
  if (state < 0) return;
  const Page& page = kPageTexts[static_cast<std::size_t>(state)];
  kit::SetText(kit::Ref(view_.title, "Onboarding.title"), kit::Text::Key(page.title));
  kit::SetText(kit::Ref(view_.subtitle, "Onboarding.subtitle"), kit::Text::Key(page.subtitle));
  const bool last = state == kPages - 1;
  kit::SetText(kit::Ref(view_.nextLabel, "Onboarding.nextLabel"), kit::Text::Key(last ? "live.onboarding.go" : "live.onboarding.next"));
  if (engine::Image* icon = view_.nextIcon.Get()) icon->gameObject()->SetActive(last);
  if (state == 1) StartRoutine(SwapAnimation());
  if (last) {
    swapping_ = false;
    if (ClipPlayer* canvas = kit::Ref(view_.canvasAnimator, "Onboarding.canvasAnimator")) canvas->SetTrigger("scale");
  }
}

void Onboarding::StartAnimation() {
  for (auto& handle : view_.components)
    if (engine::Graphic* g = handle.Get()) {
      engine::Color c = g->color();
      c.a = 0;
      g->SetColor(c);
    }
  ShowAnimation(0);
}

void Onboarding::ShowAnimation(int component) {
  // An index past the end finishes the chain. With four pictures at 0.2 seconds each, the last is
  // fully shown after about 0.8 seconds.
  if (component < 0 || component >= static_cast<int>(view_.components.size())) return;
  engine::Graphic* g = view_.components[static_cast<std::size_t>(component)].Get();
  if (!g) return;
  engine::Tweens::Value({.duration = kFadeSeconds,
                         .ease = engine::Ease::QuadInOut,
                         .key = engine::TweenKey(g),
                         .onUpdate =
                             [h = view_.components[static_cast<std::size_t>(component)]](float alpha) {
                               if (engine::Graphic* graphic = h.Get()) {
                                 engine::Color c = graphic->color();
                                 c.a = alpha;
                                 graphic->SetColor(c);
                               }
                             },
                         .onComplete =
                             [self = ref<Onboarding>(), component] {
                               if (Onboarding* o = self.Get()) o->ShowAnimation(component + 1);
                             }},
                        0.f, 1.f);
}

engine::Routine Onboarding::SwapAnimation() {
  swapping_ = true;
  // Clearing swapping_ does not interrupt the wait; the routine ends when it next wakes, up to
  // about a second later, without another swap.
  while (swapping_) {
    if (ClipPlayer* panel = kit::Ref(view_.panelAnimator, "Onboarding.panelAnimator")) panel->SetTrigger("swap");
    co_await engine::WaitSeconds(kSwapSeconds);
  }
}

void Onboarding::LetsGo() {
  swapping_ = false;
  // The page is stored before the load is requested, so it is in place whenever the hub screen
  // reads it.
  handover::hubPage = handover::kLiveProjectsPage;
  engine::Scene::LoadScreen("vu_doziv");
}

void Onboarding::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  // nextIcon, dots and components are left out because the code above accepts them empty.
  kit::Need(out, "Onboarding.panelAnimator", view_.panelAnimator);
  kit::Need(out, "Onboarding.canvasAnimator", view_.canvasAnimator);
  kit::Need(out, "Onboarding.title", view_.title);
  kit::Need(out, "Onboarding.subtitle", view_.subtitle);
  kit::Need(out, "Onboarding.nextLabel", view_.nextLabel);
}
