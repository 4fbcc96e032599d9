/*
 * Builds the introduction's canvas in code: the picture card, the two clip players, the texts, the
 * page markers and the next button. Handles to the parts that change are collected in one
 * OnboardingView, which is then moved into the Onboarding component that drives the pages. The
 * clips are tied to that component by their trigger names, "swap" and "scale", so a name changed
 * on one side must change on the other. The button is bound last, once the component exists.
 */
#include "live/OnboardingScreen.h"

#include <array>
#include <string>

#include "engine/ui/RectTransform.h"
#include "live/ClipPlayer.h"
#include "live/Onboarding.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"

namespace live {
namespace {

using engine::GameObject;

// Corners are fractions of the parent's size: x from 0.2 to 0.8 spans the middle 60% of its width.
kit::Place Area(float x0, float y0, float x1, float y1) { return {.anchorMin = {x0, y0}, .anchorMax = {x1, y1}}; }

// The controls a child puts on a panel, as the module bricks they belong to.
constexpr std::array<const char*, 4> kPictures = {"module_motor", "module_led", "module_ultrasonic", "module_matrix"};

}  // namespace

void BuildOnboardingScreen() {
  GameObject* canvas = kit::ScreenCanvas({.name = "LiveOnboarding"});
  kit::Panel(canvas, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
  auto* canvasAnimator = canvas->AddComponent<ClipPlayer>();

  // The picture: a card with the bricks in a row; "swap" lets two pairs change places.
  GameObject* panel = kit::Panel(canvas, {.name = "Pictures", .colour = kit::Palette::Card(), .place = Area(0.2f, 0.53f, 0.8f, 0.96f)})->gameObject();
  auto* panelAnimator = panel->AddComponent<ClipPlayer>();
  OnboardingView view{.panelAnimator = panelAnimator->ref<ClipPlayer>(), .canvasAnimator = canvasAnimator->ref<ClipPlayer>()};
  std::vector<GameObject*> tiles;
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    // Four tiles 0.2 wide with gaps of 0.04 start at 0.04, 0.28, 0.52 and 0.76; the last ends at
    // 0.96, leaving equal margins.
    const float x0 = 0.04f + 0.24f * static_cast<float>(i);
    engine::Image* picture = kit::Picture(panel, {.name = "Picture " + std::to_string(i + 1), .sprite = kPictures[i],
                                                  .place = Area(x0, 0.15f, x0 + 0.2f, 0.85f)});
    view.components.push_back(picture->ref<engine::Graphic>());
    tiles.push_back(picture->gameObject());
  }
  // The clip uses tiles 0 to 3, so kPictures must keep at least four entries. Even played one
  // after the other, the two exchanges take 1 second, which is the interval between swaps.
  panelAnimator->AddClip({.trigger = "swap",
                          .steps = {{.kind = ClipStep::Kind::Exchange, .target = tiles[0]->ref(), .other = tiles[1]->ref(), .duration = 0.5},
                                    {.kind = ClipStep::Kind::Exchange, .target = tiles[2]->ref(), .other = tiles[3]->ref(), .duration = 0.5}}});
  // The card grows to 1.08 in 0.3 seconds, and its return to 1 is delayed by that same 0.3.
  canvasAnimator->AddClip({.trigger = "scale",
                           .steps = {{.kind = ClipStep::Kind::Scale, .target = panel->ref(), .to = {1.08f, 1.08f, 1}, .duration = 0.3},
                                     {.kind = ClipStep::Kind::Scale, .target = panel->ref(), .to = {1, 1, 1}, .delay = 0.3, .duration = 0.3}}});

  engine::Text* title = kit::Label(canvas, {.name = "Title", .style = kit::TextStyle::Title, .place = Area(0.05f, 0.41f, 0.95f, 0.51f)});
  engine::Text* subtitle = kit::Label(canvas, {.name = "Subtitle", .colour = kit::Palette::InkSoft(), .wrap = true,
                                               .place = Area(0.05f, 0.26f, 0.95f, 0.41f)});
  view.title = title->ref<engine::Text>();
  view.subtitle = subtitle->ref<engine::Text>();

  // The page markers: a grey dot each, with its navy one shown on its page.
  GameObject* dots = kit::Group(canvas, "Dots", {.axis = kit::Axis::Row, .spacingMm = 3, .expandCross = false});
  kit::SetBox(dots, {.ignoreLayout = true});
  dots->rectTransform<engine::RectTransform>()->SetAnchors({0.3f, 0.02f}, {0.7f, 0.18f});
  for (int i = 0; i < Onboarding::kPages; ++i) {
    engine::Image* dot = kit::Picture(dots, {.name = "Dot " + std::to_string(i + 1), .sprite = "dot", .colour = kit::Palette::InkSoft(),
                                             .box = kit::Fixed(3, 3)});
    dot->SetColor({dot->color().r, dot->color().g, dot->color().b, 0.35f});
    // Only this navy child goes into view.dots, so switching it off leaves the grey dot beneath
    // visible.
    engine::Image* on = kit::Picture(dot->gameObject(), {.name = "On", .sprite = "dot", .colour = kit::Palette::Navy()});
    view.dots.push_back(on->gameObject()->ref());
  }

  // Both anchors sit in the bottom right corner, so the offsets alone give the size: 40 mm wide,
  // MainTapMm high and MarginMm from both edges.
  auto next = kit::Button(canvas, {.name = "Next", .text = kit::Text::Key("live.onboarding.next"), .icon = "check", .role = kit::Role::Main,
                                   .box = {.minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm},
                                   .place = {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .offsetMinMm = {-(40 + kit::Size::MarginMm), kit::Size::MarginMm},
                                             .offsetMaxMm = {-kit::Size::MarginMm, kit::Size::MarginMm + kit::Size::MainTapMm}}});
  view.nextLabel = next.label->ref<engine::Text>();
  view.nextIcon = next.icon->ref<engine::Image>();
  // Onboarding checks its required handles in Awake, so they must all be in view before it is
  // moved in here.
  auto* onboarding = canvas->AddComponent<Onboarding>(std::move(view));
  kit::Bind(next.button->onClick, onboarding, &Onboarding::NextState);
}

}  // namespace live
