/*
 * Builds the row of challenge buttons, shows each one's state and opens a challenge on a tap.
 * BuildChallengeList creates the row and hands each ChallengeButton refs to its own pieces; Start
 * then calls Refresh, which stores the state that LoadChallenge acts on. A change in that state
 * reaches the button only through another Refresh.
 */
#include "tutorials/challenges/ChallengeButton.h"

#include <string>

#include "engine/ui/Text.h"
#include "tutorials/challenges/ChallengeInView.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Theme.h"
#include "ui/notifications/Notification.h"

namespace challenges {
namespace {

// Locked buttons and arrows: a grey that still reads on the page's background.
constexpr float kLockedHintSeconds = 3;

}  // namespace

// Goes by state_ as the last Refresh left it; until the first one it is Locked, so a tap gives the
// hint.
void ChallengeButton::LoadChallenge() {
  if (state_ == ChallengeButtonState::Locked) {
    // A locked challenge says how it opens rather than ignoring the tap.
    if (auto* banners = NotificationManager::Instance()) banners->Notify(kit::Text::Key("challenge.locked"), kLockedHintSeconds, false, {}, {});
    return;
  }
  ChallengeSelector::Open(view_.index);
}

// Icon and number take turns: an open challenge shows its number, the other two states show the
// icon. The arrow belongs to the challenge before it, so it turns green only when that one is
// complete.
void ChallengeButton::Refresh() {
  state_ = ButtonState(view_.index);
  const bool open = state_ == ChallengeButtonState::Open;
  const bool complete = state_ == ChallengeButtonState::Complete;
  // A locked button still takes a tap, for its hint; it looks locked.
  if (auto* bg = view_.background.Get()) bg->SetColor(complete ? kit::Palette::Green() : open ? kit::Palette::Navy() : kit::Tint::ChallengeLocked);
  if (auto* icon = view_.icon.Get()) {
    icon->gameObject()->SetActive(!open);
    icon->SetSprite(UiSprites::Get(complete ? "check" : "lock"));
  }
  if (auto* n = view_.number.Get()) n->gameObject()->SetActive(open);
  if (auto* arrow = view_.arrow.Get()) arrow->SetColor(complete ? kit::Palette::Green() : kit::Tint::ChallengeLocked);
}

void BuildChallengeList(engine::GameObject* page) {
  const float side = kit::Size::MainTapMm;
  const float arrowMm = 5;
  // One sign, N buttons and N - 1 arrows make 2N items, and the width allows a gap for each: with
  // N = 4, 8 gaps for the 7 spaces between items.
  const float width = kit::Size::IconMm + kChallengeCount * side + (kChallengeCount - 1) * arrowMm + 2 * kChallengeCount * kit::Size::GapMm;
  engine::GameObject* row = kit::Node(page, "ChallengeList", {.ignoreLayout = true},
                                      {.anchorMin = {0, 0}, .anchorMax = {0, 0},
                                       .offsetMinMm = {kit::Size::MarginMm, kit::Size::MarginMm},
                                       .offsetMaxMm = {kit::Size::MarginMm + width, kit::Size::MarginMm + side}});
  kit::AddGroup(row, {.axis = kit::Axis::Row, .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
  kit::Picture(row, {.name = "ChallengesSign", .sprite = "star", .colour = kit::Palette::Navy(), .box = kit::Fixed(kit::Size::IconMm, kit::Size::IconMm)});
  for (int i = 0; i < kChallengeCount; ++i) {
    // The name counts from 1 while the index counts from 0. ChallengeInView finds the button by
    // this name, so the two must change together. An icon has to be asked for here, because b.icon
    // is dereferenced below; Refresh then picks its sprite.
    auto b = kit::Button(row, {.name = "Challenge " + std::to_string(i + 1), .icon = "check", .role = kit::Role::Secondary,
                               .box = kit::Fixed(side, side)});
    engine::Text* number = kit::Label(b.button->gameObject(), {.name = "Number", .text = kit::Text::Plain(std::to_string(i + 1)),
                                                               .style = kit::TextStyle::Value, .colour = kit::Palette::OnColour(),
                                                               .box = {.ignoreLayout = true}});
    // The last button leads nowhere: it gets an empty ref, which Refresh skips.
    engine::Image* arrow = nullptr;
    if (i + 1 < kChallengeCount)
      arrow = kit::Picture(row, {.name = "Arrow", .sprite = "arrow_right", .box = kit::Fixed(arrowMm, arrowMm)});
    auto* button = b.button->gameObject()->AddComponent<ChallengeButton>(ChallengeButtonView{
        .index = i, .button = b.button->ref<engine::Button>(), .background = b.background->ref<engine::Image>(),
        .icon = b.icon->ref<engine::Image>(), .number = number->ref<engine::Text>(),
        .arrow = arrow ? arrow->ref<engine::Image>() : engine::Ref<engine::Image>{}});
    kit::Bind(b.button->onClick, button, &ChallengeButton::LoadChallenge);
  }
  // Sits on the row because it searches for the button below its own object and for the scroll
  // view above it.
  row->AddComponent<ChallengeInView>();
}

}  // namespace challenges
