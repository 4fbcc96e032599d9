/*
 * Adds the challenge parts to the editor's screen: a preview button, the success and reward
 * dialogs, and the selector that drives them. The screen's builder runs first, then
 * AddToCodeScreen looks up the objects it made by type and name and collects refs to them in one
 * view. That view is moved into the ChallengeSelector, whose methods the three buttons call.
 * Renaming an object on the editor's screen can therefore leave a part out.
 */
#include "tutorials/challenges/ChallengeScreen.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "tutorials/challenges/ChallengeSelector.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"

namespace challenges {
namespace {

using engine::GameObject;

constexpr int kMostStars = 3;
// The editor screen's names for its built-in sound items ("Dock action sound 3").
constexpr std::string_view kSoundItem = "Dock action sound ";

// Climbs to the topmost ancestor; null gives null.
GameObject* RootOf(GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o;
}

}  // namespace

// Needs the editor's screen already built and handover::challenge already set. The workspace and
// the top bar are looked up before anything is added, so a failed lookup leaves the screen as it
// was.
void AddToCodeScreen() {
  if (!ChallengeSelector::Valid(handover::challenge)) return;  // the editor's screen alone
  auto* code = engine::Scene::FindObjectOfType<WorkspaceCode>();
  GameObject* canvas = code ? RootOf(code->gameObject()) : nullptr;
  GameObject* bar = canvas ? canvas->FindDeep("TopBar") : nullptr;
  if (!canvas || !bar) {
    engine::Log::Warning("The code screen has no workspace or top bar: no challenge parts");
    return;
  }
  // code is not null here: without it canvas would be null and the function would have returned.
  ChallengeSelectorView view{.workspace = code->ref<WorkspaceCode>(), .previewPause = UiSprites::Get("stop")};

  // The preview control, just before the start button, no wider than its words need: with it the
  // bar still fits a phone's width.
  auto preview = kit::Button(bar, {.name = "Preview", .text = kit::Text::Key("challenge.preview"), .icon = "play",
                                   .role = kit::Role::Secondary, .iconMm = 5,
                                   .box = {.minWidthMm = 26, .minHeightMm = kit::Size::TapMm}});
  // Taking the start button's index pushes that button one place on. Without a start button the
  // preview stays where it was created.
  if (GameObject* start = bar->FindDeep("StartButton")) preview.button->gameObject()->SetSiblingIndex(start->siblingIndex());
  view.previewButton = preview.icon ? preview.icon->ref<engine::Image>() : engine::Ref<engine::Image>{};
  view.previewControl = preview.button->gameObject()->ref();

  // Position i in the list must be category i, the bit number in availableCategories. The loop
  // ends at the first missing number: with 0, 1 and 3 present, only 0 and 1 are taken.
  for (int i = 0;; ++i) {
    GameObject* category = canvas->FindDeep("Category " + std::to_string(i));
    auto* button = category ? category->GetComponent<engine::Button>() : nullptr;
    if (!button) break;
    view.categories.push_back(button->ref<engine::Selectable>());
  }
  for (ObjectCreator* item : canvas->GetComponentsInChildren<ObjectCreator>(true))
    if (item->gameObject()->name().starts_with(kSoundItem)) view.soundItems.push_back(item->ref<ObjectCreator>());

  GameObject* layer = kit::DialogLayer(canvas);
  auto success = kit::Dialog(layer, {.name = "ChallengeSuccess", .title = kit::Text::Key("challenge.success.title"),
                                     .body = kit::Text::Key("challenge.success.body"), .button = kit::Text::Key("challenge.success.button"),
                                     .picture = "check", .pictureColour = kit::Palette::Green()});
  auto reward = kit::Dialog(layer, {.name = "ChallengeReward", .title = kit::Text::Key("challenge.reward.title"),
                                    .body = kit::Text::Key("challenge.reward.body"), .button = kit::Text::Key("challenge.reward.button")});
  view.success = success.root->ref();
  view.reward = reward.root->ref();
  // The stars, above the reward panel's button.
  if (GameObject* card = reward.root->FindDeep("Card")) {
    // Room for the largest reward is made once, so the view holds kMostStars stars whatever this
    // challenge awards. A dialog without a card leaves the list empty.
    GameObject* row = kit::Group(card, "Stars", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::MiddleCenter,
                                                 .expandCross = false},
                                 {.heightMm = 14});
    if (GameObject* buttons = card->FindDeep("Buttons")) row->SetSiblingIndex(buttons->siblingIndex());
    for (int i = 0; i < kMostStars; ++i)
      view.stars.push_back(kit::Picture(row, {.name = "Star " + std::to_string(i + 1), .sprite = "star", .colour = kit::Palette::Green(),
                                              .box = kit::Fixed(14, 14)})
                               ->gameObject()
                               ->ref());
  }
  // Both dialogs start hidden.
  success.root->SetActive(false);
  reward.root->SetActive(false);

  // Comes after every ref is collected, because the view is moved away here; the bindings below
  // use the local handles instead.
  auto* selector = canvas->AddComponent<ChallengeSelector>(std::move(view));
  kit::Bind(success.button->onClick, selector, &ChallengeSelector::ShowReward);
  kit::Bind(reward.button->onClick, selector, &ChallengeSelector::SaveAndExit);
  kit::Bind(preview.button->onClick, selector, &ChallengeSelector::TogglePreview);
}

// The second registration uses the editor screen's own name, so opening that screen also adds the
// challenge parts. Build must run before AddToCodeScreen, which searches the scene for the
// workspace and the top bar.
void RegisterCodeScreen() {
  CodeScreen::Register();
  engine::Scene::RegisterScreen(CodeScreen::kName, [] {
    CodeScreen::Build();
    AddToCodeScreen();
  });
}

}  // namespace challenges
