// The tutorial list on the hub's code page, above the child's own programs: a pager whose first
// page invites to the first tutorial and whose second holds one card per tutorial, with the
// badge tour that greets a newly completed one.
#include "tutorials/tours/TutorialList.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/StartupNotices.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "tutorials/tours/Scenario.h"
#include "tutorials/tours/TutorialCard.h"
#include "tutorials/tours/TutorialProjects.h"
#include "tutorials/tours/TutorialSelector.h"
#include "ui/drag/DragForwarding.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/views/Pages.h"

namespace {

using engine::GameObject;

struct TutorialEntry {
  const char* name;      // template and preference key
  const char* titleKey;
  const char* noteKey;
  const char* picture;
};
constexpr std::array<TutorialEntry, 4> kTutorials = {{
    {OnboardingOffer::kTutorial, "tutorial.onboarding.title", "tutorial.onboarding.note", "robot"},
    {"Tutorial 1", "tutorial.first.title", "tutorial.first.note", "kind_sound"},
    {"Tutorial 2", "tutorial.second.title", "tutorial.second.note", "kind_light"},
    {"Onboarding Course", "tutorial.course.title", "tutorial.course.note", "course_star"},
}};

constexpr int kPageCount = 2;  // the invitation, then the cards
constexpr float kDotsStripMm = 2.4f;  // the strip the page dots are drawn on
// A tutorial card: its picture beside a title and a note, each one line at the body size.
constexpr float kCardPadMm = 0.75f, kPictureMm = 8.5f, kTextGapMm = 0.3f;
constexpr float kLineMm = kit::Type::BodyMm * 1.2f;
constexpr float kCardMm = 2 * kCardPadMm + std::max(kPictureMm, 2 * kLineMm + kTextGapMm);
// The cards in two rows of two, so that each is wide enough for its texts; the pager (cards as
// tight as they read, over a foot a finger can tap) stays low enough to show whole in the list of
// a phone held sideways.
constexpr int kCardColumns = 2;
constexpr float kRowsPadMm = 1, kRowsGapMm = 2;  // two targets at least 2 mm apart
// The pager's foot holds the dots' tap area, the least gap short of the lowest cards.
constexpr float kDotsGapMm = 2;
constexpr float kDotsMm = kit::Size::TapMm + kDotsGapMm - kRowsPadMm;
constexpr float kPagerMm = 2 * kRowsPadMm + 2 * kCardMm + kRowsGapMm + kDotsMm;

// An invisible rectangle that takes drags: sideways ones turn the pages, up and down ones scroll
// the list around.
engine::RectTransform* DragSurface(GameObject* surface, GameObject* pager, GameObject* list) {
  surface->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  auto* chooser = surface->AddComponent<DragChooser>();
  chooser->horizontal = pager->ref();
  if (list) chooser->vertical = list->ref();
  return surface->rectTransform<engine::RectTransform>();
}

// A page; it takes the drags that start between its cards.
engine::RectTransform* StretchedPage(GameObject* pager, const std::string& name, GameObject* list) {
  return DragSurface(kit::Node(pager, name), pager, list);
}

// The part of a page above the page dots.
GameObject* PageBody(GameObject* page) { return kit::Node(page, "Body", {}, {.offsetMinMm = {0, kDotsMm}}); }

// The dots' strip is far smaller than a finger: taps and drags on the room around it count as on
// the dots. A tap target's width for each dot, as tall as a tap target, in the pager's foot.
engine::RectTransform* DotsTapArea(GameObject* pager, GameObject* list) {
  constexpr float halfWidthMm = kit::Size::TapMm * static_cast<float>(kPageCount) / 2;
  auto* area = kit::Node(pager, "DotsTapArea", {},
                         {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .offsetMinMm = {-halfWidthMm, 0}, .offsetMaxMm = {halfWidthMm, kit::Size::TapMm}});
  return DragSurface(area, pager, list);
}

void BuildIntroPage(GameObject* page) {
  auto* row = kit::Group(PageBody(page), "Row", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm, .expandCross = false});
  kit::Picture(row, {.name = "Picture", .sprite = "robot", .box = kit::Fixed(16, 16)});
  kit::Label(row, {.name = "Intro", .text = kit::Text::Key("tutorial.intro"), .align = engine::TextAnchor::MiddleLeft, .wrap = true,
                   .box = {.heightMm = 14, .flexibleWidth = 1}});
  auto start = kit::Button(row, {.name = "StartTutorial", .text = kit::Text::Key("tutorial.start"), .role = kit::Role::Main,
                                 .box = {.widthMm = 34, .heightMm = kit::Size::MainTapMm, .minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm}});
  start.button->onClick.AddListener([] { Instructions::Next(); });
}

void BuildCard(GameObject* row, const TutorialEntry& entry) {
  auto* panel = kit::Panel(row, {.name = entry.name, .colour = kit::Palette::Background(), .catchesTaps = true,
                                 .box = {.widthMm = 1, .flexibleWidth = 1, .flexibleHeight = 1}});  // equal shares
  GameObject* card = panel->gameObject();
  auto* button = card->AddComponent<engine::Button>();
  kit::AddGroup(card, {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = kCardPadMm});
  auto* picture = kit::Picture(card, {.name = "Picture", .sprite = entry.picture, .box = kit::Fixed(kPictureMm, kPictureMm)});
  auto* texts = kit::Group(card, "Texts", {.spacingMm = kTextGapMm}, {.flexibleWidth = 1});
  // Both lines at the body size: a card is as wide as its longest text in either language.
  kit::Label(texts, {.name = "Title", .text = kit::Text::Key(entry.titleKey), .align = engine::TextAnchor::MiddleLeft, .bold = true,
                     .box = {.heightMm = kLineMm, .minHeightMm = kLineMm}});
  kit::Label(texts, {.name = "Note", .text = kit::Text::Key(entry.noteKey), .colour = kit::Palette::InkSoft(),
                     .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = kLineMm, .minHeightMm = kLineMm}});
  // The badge sits on the picture's corner: the card's width goes to its texts.
  auto* badges = kit::Node(picture->gameObject(), "Badge", {.ignoreLayout = true},
                           {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .offsetMinMm = {-5, -5}, .offsetMaxMm = {2, 2}});
  auto* grey = kit::Picture(badges, {.name = "BadgeGrey", .sprite = "tutorial_badge_grey"});
  auto* done = kit::Picture(badges, {.name = "BadgeComplete", .sprite = "tutorial_badge_complete"});
  auto* tutorial = card->AddComponent<TutorialCard>(
      entry.name, TutorialCardView{.badgeGrey = grey->gameObject()->ref(), .badgeComplete = done->gameObject()->ref()});
  kit::Bind(button->onClick, tutorial, &TutorialCard::LoadTutorial);
}

}  // namespace

GameObject* BuildTutorialList(GameObject* parent) {
  auto* list = kit::Group(parent, "Tutorials", {.spacingMm = 1.5f});
  kit::Label(list, {.name = "Title", .text = kit::Text::Key("tutorial.title"), .align = engine::TextAnchor::MiddleLeft, .bold = true,
                    .box = {.heightMm = kit::Type::BodyMm * 2}});
  auto* frame = kit::Panel(list, {.name = "Pager", .catchesTaps = true, .box = {.heightMm = kPagerMm, .minHeightMm = kPagerMm}});
  GameObject* pagerObject = frame->gameObject();
  pagerObject->AddComponent<engine::RectMask>();
  // The pages wake with the pager, once it knows them.
  pagerObject->SetActive(false);
  auto* pager = pagerObject->AddComponent<Pages>();
  auto* scroll = parent->GetComponentInParent<engine::ScrollRect>(true);
  GameObject* listObject = scroll ? scroll->gameObject() : nullptr;
  auto* intro = StretchedPage(pagerObject, "Intro", listObject);
  BuildIntroPage(intro->gameObject());
  auto* cards = StretchedPage(pagerObject, "Cards", listObject);
  auto* rows = kit::Group(PageBody(cards->gameObject()), "Rows", {.spacingMm = kRowsGapMm, .padMm = kRowsPadMm});
  GameObject* row = nullptr;
  for (std::size_t i = 0; i < kTutorials.size(); ++i) {
    if (i % kCardColumns == 0)
      row = kit::Group(rows, "Row" + std::to_string(i / kCardColumns), {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm},
                       {.heightMm = kCardMm, .minHeightMm = kCardMm, .flexibleHeight = 1});
    BuildCard(row, kTutorials[i]);
  }
  pager->pages = {intro->ref<engine::RectTransform>(), cards->ref<engine::RectTransform>()};
  pager->dot = UiSprites::Get("dot");
  engine::RectTransform* dotsTapArea = DotsTapArea(pagerObject, listObject);
  auto* dots = kit::Panel(dotsTapArea->gameObject(), {.name = "Dots", .colour = kit::Palette::Navy(),
                                                      .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                                .offsetMinMm = {-6, -kDotsStripMm / 2}, .offsetMaxMm = {6, kDotsStripMm / 2}}});
  pager->indicatorContainer = dots->gameObject()->rectTransform<engine::RectTransform>();
  pager->dotsTapArea = dotsTapArea->ref<engine::RectTransform>();
  pagerObject->SetActive(true);

  // Built after the cards: it gathers their badges when it wakes (and goes when there is nothing to greet).
  auto* tour = kit::Node(list, "BadgeTour", {.ignoreLayout = true});
  tour->AddComponent<Scenario>();
  tour->AddComponent<TutorialProjects>(pager->ref<Pages>());

  kit::Label(list, {.name = "OwnPrograms", .text = kit::Text::Key("tutorial.own_programs"), .align = engine::TextAnchor::MiddleLeft,
                    .bold = true, .box = {.heightMm = kit::Type::BodyMm * 2}});
  return list;
}
