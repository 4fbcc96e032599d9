/*
 * Builds the help's objects in code and wires them to the components that run them. The two
 * openers share Slideshow, which lays out a canvas with backdrop, buttons and dots; each then puts
 * a story component on the inner rectangle, hands it references to those parts, and destroys the
 * canvas when the story signals its end. The glossary is a full screen instead: a card per entry,
 * and a picker whose buttons call Glossary::SelectLanguage. BuildHelpButtons leads in from the
 * hub, BackToHub leads out of the glossary.
 */
#include "tutorials/help/HelpScreens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "handover/Handover.h"
#include "tutorials/help/DynamicStory.h"
#include "tutorials/help/Glossary.h"
#include "tutorials/help/GlossaryEntries.h"
#include "tutorials/help/HelpTracker.h"
#include "tutorials/help/Story.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"
#include "ui/localization/LocalizedText.h"

namespace help {
namespace {

using engine::GameObject;
using kit::Place;

// Above the screens and banners, below dialogs.
constexpr int kSlideshowLayer = 15;

// Arguments are fractions of the parent: Area(0, 0, 1, 1) fills it.
Place Area(float x0, float y0, float x1, float y1) { return {.anchorMin = {x0, y0}, .anchorMax = {x1, y1}}; }
// A piece of `wMm` × `hMm` at anchor (ax, ay), its own corner there, moved by (dxMm, dyMm).
Place At(float ax, float ay, float wMm, float hMm, float dxMm, float dyMm) {
  // The anchor fraction also picks the piece's own corner. With ax = 1, a width of 14 and dxMm =
  // -4, x0 is -18 and the right edge -4, so the piece ends 4 mm inside the parent's right edge; ax
  // = 0.5 centres it. Offsets from a right or top edge must therefore be negative to stay inside.
  const float x0 = dxMm - wMm * ax, y0 = dyMm - hMm * ay;
  return {.anchorMin = {ax, ay}, .anchorMax = {ax, ay}, .offsetMinMm = {x0, y0}, .offsetMaxMm = {x0 + wMm, y0 + hMm}};
}

// The slideshow's controls: previous and next at the sides, skip at the top right, the dots at the
// bottom. Shared by both kinds of slideshow.
struct SlideshowParts {
  // The whole layer; destroying it removes the slideshow and its controls together.
  GameObject* canvas = nullptr;
  // The rectangle that receives the story component, whose width is one page's step.
  GameObject* slideshow = nullptr;
  GameObject* dots = nullptr;
  kit::ButtonView prev, next, skip;
};

// Makes the layer without any behaviour: the buttons do nothing until a story component is given
// them. `pages` only sizes the pill behind the dots; the dots themselves are made later by that
// component.
SlideshowParts Slideshow(const std::string& name, int pages) {
  SlideshowParts out;
  out.canvas = kit::ScreenCanvas({.name = name, .sortingOrder = kSlideshowLayer});
  out.canvas->AddComponent<HelpTracker>();
  out.slideshow = kit::Node(out.canvas, "Slideshow", {}, Area(0, 0, 1, 1));
  // Catches taps so that they don't reach the screen underneath. It is made before the controls
  // and so lies behind them; pages added later would cover the controls, which is why Story::Start
  // moves those to the front again.
  kit::Panel(out.slideshow, {.name = "Backdrop", .colour = kit::Palette::Background(), .sprite = "", .catchesTaps = true});
  const float side = kit::Size::MainTapMm;
  out.prev = kit::Button(out.slideshow, {.name = "Prev", .icon = "arrow_left", .role = kit::Role::Secondary,
                                         .box = kit::Fixed(side, side), .place = At(0, 0.5f, side, side, kit::Size::MarginMm, 0)});
  out.next = kit::Button(out.slideshow, {.name = "Next", .icon = "arrow_right", .role = kit::Role::Main,
                                         .box = kit::Fixed(side, side), .place = At(1, 0.5f, side, side, -kit::Size::MarginMm, 0)});
  out.skip = kit::Button(out.slideshow, {.name = "Skip", .text = kit::Text::Key("help.skip"), .role = kit::Role::Secondary,
                                         .box = {.minWidthMm = 24, .minHeightMm = kit::Size::TapMm},
                                         .place = At(1, 1, 24, kit::Size::TapMm, -kit::Size::MarginMm, -kit::Size::MarginMm)});
  out.dots = kit::Node(out.slideshow, "Dots", {}, At(0.5f, 0, 1, 1, 0, kit::Size::MarginMm));
  // A navy pill behind the white dots, so that they read on any picture; it slides with them.
  GameObject* pill = kit::Node(out.dots, "DotsBackdrop");
  // The pill is centred on its anchor at the bottom middle of the dots' node, in local units
  // rather than millimetres.
  auto* pillRect = pill->rectTransform<engine::RectTransform>();
  pillRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  pillRect->SetPivot({0.5f, 0.5f});
  pillRect->SetAnchoredPosition({0, 12});
  // The width spans the gaps between dots plus 56 for the ends: five pages give 4 * kDotDistance +
  // 56. The max keeps zero pages from making the width shrink below 56.
  pillRect->SetSizeDelta({static_cast<float>(std::max(pages - 1, 0)) * help::kDotDistance + 56, 44});
  auto* pillImage = pill->AddComponent<engine::Image>();
  pillImage->SetSprite(UiSprites::Get("toggle_background"));
  pillImage->SetType(engine::ImageType::Sliced);
  // The multiplication keeps the navy and brings its alpha to 60 percent.
  pillImage->SetColor(kit::Palette::Navy() * engine::Color{1, 1, 1, 0.6f});
  // The pill is decoration and must not take taps or drags meant for the slideshow.
  pillImage->raycastTarget = false;
  return out;
}

void BackToHub() {
  // Set before loading, as LoadScreen is given only the screen's name and the page travels through
  // this shared variable.
  handover::hubPage = handover::kCodeProjectsPage;
  engine::Scene::LoadScreen("vu_doziv");
}

// The short slideshow: what the robot is and how its programs work.
const std::vector<std::string> kStoryPictures = {"story_robot", "story_connect", "story_states", "story_arrows", "story_run"};
// The long story in two chapters (the robot, its program) and the challenges at the end.
const std::vector<std::string> kPictureStory = {"story_robot", "story_connect", "story_states",
                                                "story_arrows", "story_run", "story_challenge"};

// One row of the list: the picture at the left, term above meaning beside it. Both labels start in
// English and carry all three wordings in a MultiLanguageText, so a language change needs no new
// card.
GameObject* GlossaryCard(GameObject* list, const GlossaryEntry& entry) {
  GameObject* card = kit::Card(list, {.name = "Entry", .group = {.axis = kit::Axis::Row, .padMm = kit::Size::PadMm,
                                                                 .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                                      .box = {.minHeightMm = 20, .flexibleWidth = 1}});
  // White as a tint leaves a coloured picture as it is, while navy colours a white glyph.
  kit::Picture(card, {.sprite = std::string(entry.sprite), .colour = entry.ownColours ? engine::Color{1, 1, 1, 1} : kit::Palette::Navy(),
                      .box = kit::Fixed(12, 12)});
  GameObject* words = kit::Group(card, "Words", {.spacingMm = 1, .align = engine::TextAnchor::MiddleLeft},
                                 {.minHeightMm = 16, .flexibleWidth = 1});
  auto wording = [](engine::Text* label, const GlossaryWording& w) {
    auto* multi = label->gameObject()->AddComponent<MultiLanguageText>();
    multi->english = std::string(w.english);
    multi->german = std::string(w.german);
    multi->russian = std::string(w.russian);
  };
  wording(kit::Label(words, {.name = "Term", .text = kit::Text::Plain(std::string(entry.term.english)), .style = kit::TextStyle::Title,
                             .align = engine::TextAnchor::MiddleLeft, .box = {.minHeightMm = 7, .flexibleWidth = 1}}),
          entry.term);
  wording(kit::Label(words, {.name = "Meaning", .text = kit::Text::Plain(std::string(entry.meaning.english)),
                             .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::UpperLeft, .wrap = true,
                             .box = {.minHeightMm = 9, .flexibleWidth = 1}}),
          entry.meaning);
  return card;
}

// The language picker at the top right: a navy circle that grows downwards, a button per language.
GlossaryDef LanguagePicker(GameObject* canvas) {
  // Collects the circle and its buttons for the Glossary component, which is added by the caller.
  GlossaryDef def;
  // A node without size, used as a fixed point: the circle hangs from it, so its place doesn't
  // depend on the circle's height.
  GameObject* corner = kit::Node(canvas, "Languages", {}, At(1, 1, 0, 0, -kit::Size::MarginMm - 7, -kit::Size::MarginMm));
  engine::Image* circle = kit::Panel(corner, {.name = "Circle", .colour = kit::Palette::Navy(), .sprite = "toggle_background"});
  auto* circleRect = circle->gameObject()->rectTransform<engine::RectTransform>();
  circleRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // With the pivot on the top edge, a greater height extends the circle downwards only.
  circleRect->SetPivot({0.5f, 1});
  circleRect->SetAnchoredPosition({0, 0});
  circleRect->SetSizeDelta({kPickerSize, kPickerSize});
  def.languageButtonCircle = engine::Ref<engine::RectTransform>(circleRect);
  // The order sets the numbers: BuildGlossaryScreen binds EN to 0, DE to 1 and RU to 2, so a
  // reordering here must match what SelectLanguage expects.
  const char* codes[] = {"EN", "DE", "RU"};
  for (const char* code : codes) {
    auto b = kit::Button(circle->gameObject(), {.name = std::string("Language ") + code, .text = kit::Text::Plain(code),
                                                .role = kit::Role::Main, .box = {}});
    auto* r = b.button->gameObject()->rectTransform<engine::RectTransform>();
    // Anchored to the circle's top edge, so the buttons keep their distance from it while the
    // circle grows.
    r->SetAnchors({0.5f, 1}, {0.5f, 1});
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta({kPickerSize - 20, kPickerSize - 20});
    def.languageButtons.emplace_back(r);
  }
  return def;
}

}  // namespace

// Each call makes a new layer over what is shown. The returned canvas goes away by itself when the
// story closes, so a caller shouldn't count on it for long.
GameObject* OpenStory() {
  SlideshowParts parts = Slideshow("HelpStory", static_cast<int>(kStoryPictures.size()));
  // overslide and swipe keep their default, true: dragging beyond the last picture ends the story
  // just as the next button does there.
  StoryDef def{.dot = UiSprites::Get("story_dot"), .indicatorContainer = parts.dots->ref(),
               .prev = parts.prev.button->ref<engine::Button>(), .next = parts.next.button->ref<engine::Button>(),
               .skip = parts.skip.button->ref<engine::Button>()};
  // Page order is the order of kStoryPictures; the sprites must be in before def is moved into the
  // component.
  for (const std::string& name : kStoryPictures) def.sprites.push_back(UiSprites::Get(name));
  auto* story = parts.slideshow->AddComponent<Story>(std::move(def));
  // The slideshow closes its own rectangle; the layer it sat on goes with it.
  story->onDestroy.AddListener([canvas = parts.canvas->ref()] {
    if (auto* c = canvas.Get()) engine::Destroy(c);
  });
  return parts.canvas;
}

GameObject* OpenPictureStory() {
  // Only one chapter's dots need room at a time; the middle range, pictures 2 to 4, has the most
  // with three.
  SlideshowParts parts = Slideshow("PictureStory", 3);  // the longest chapter's dots
  // The ranges are inclusive indices into kPictureStory: 0 and 1 show the robot, 2 to 4 its
  // program, 5 the challenge. Adding or moving a picture means adjusting them too.
  DynamicStoryDef def{.resources = kPictureStory, .dot = UiSprites::Get("story_dot"), .indicatorContainer = parts.dots->ref(),
                      .prev = parts.prev.button->ref<engine::Button>(), .next = parts.next.button->ref<engine::Button>(),
                      .skip = parts.skip.button->ref<engine::Button>(),
                      .ranges = {{.first = 0, .last = 1}, {.first = 2, .last = 4}, {.first = 5, .last = 5}}};
  auto* story = parts.slideshow->AddComponent<DynamicStory>(std::move(def));
  // The listener holds a reference, not a bare pointer, so a canvas that has already gone is
  // simply skipped.
  story->onFinished.AddListener([canvas = parts.canvas->ref()] {
    if (auto* c = canvas.Get()) engine::Destroy(c);
  });
  return parts.canvas;
}

// Lays out bar, word list and picker, then connects them. The picker comes after the list and so
// lies above it when it opens.
void BuildGlossaryScreen() {
  GameObject* canvas = kit::ScreenCanvas({.name = "GlossaryScreen"});
  canvas->AddComponent<HelpTracker>();
  kit::Panel(canvas, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
  // Height of a tap-sized control with padding above and below; the list's top offset uses the
  // same value, so the two meet without overlapping.
  const float barMm = kit::Size::TapMm + 2 * kit::Size::PadMm;
  GameObject* bar = kit::Node(canvas, "TopBar", {}, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -barMm}});
  kit::AddGroup(bar, {.axis = kit::Axis::Row, .padMm = kit::Size::PadMm, .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
  auto back = kit::Button(bar, {.name = "Back", .text = kit::Text::Key("glossary.back"), .role = kit::Role::Secondary});
  kit::Picture(bar, {.sprite = "glossary", .colour = kit::Palette::Navy(), .box = kit::Fixed(kit::Size::IconMm, kit::Size::IconMm)});
  kit::Label(bar, {.name = "Title", .text = kit::Text::Key("glossary.title"), .style = kit::TextStyle::Title,
                   .align = engine::TextAnchor::MiddleLeft, .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto pictures = kit::Button(bar, {.name = "Pictures", .text = kit::Text::Key("glossary.pictures"),
                                    .role = kit::Role::Main, .box = {.minWidthMm = 30, .minHeightMm = kit::Size::TapMm}});
  // Room on the right of the bar for the picker's closed circle.
  kit::Node(bar, "PickerRoom", kit::Fixed(18, kit::Size::TapMm));
  // The list stops at 86 percent of the width, which leaves a strip at the right for the picker to
  // open into.
  auto list = kit::List(canvas, {.name = "Words", .place = {.anchorMin = {0.04f, 0}, .anchorMax = {0.86f, 1}, .offsetMaxMm = {0, -barMm}}});
  for (const GlossaryEntry& entry : GlossaryEntries()) GlossaryCard(list.content->gameObject(), entry);
  GlossaryDef picker = LanguagePicker(canvas);
  std::vector<engine::Button*> buttons;
  // Gathered before the picker is moved into the component below, since its button list is no
  // longer usable here afterwards.
  for (const auto& r : picker.languageButtons) buttons.push_back(r.Get()->gameObject()->GetComponent<engine::Button>());
  auto* glossary = canvas->AddComponent<Glossary>(std::move(picker));
  // The loop index is the language number, in the order LanguagePicker made the buttons.
  for (std::size_t i = 0; i < buttons.size(); ++i) kit::Bind(buttons[i]->onClick, glossary, &Glossary::SelectLanguage, static_cast<int>(i));
  back.button->onClick.AddListener([] { BackToHub(); });
  // The story opens on its own canvas, so the glossary stays loaded beneath it.
  pictures.button->onClick.AddListener([] { OpenPictureStory(); });
}

// Has to run before the glossary button is used, as that loads the screen by this name.
void RegisterHelpScreens() { engine::Scene::RegisterScreen(kGlossaryScreen, BuildGlossaryScreen); }

// Both buttons are square; the column's height is two of them plus one gap. ignoreLayout keeps the
// column in its corner, whatever layout the page applies to its other children.
void BuildHelpButtons(GameObject* page) {
  // A column, so that a row along the page's bottom (the challenges) keeps the width beside it.
  const float h = 2 * kit::Size::MainTapMm + kit::Size::GapMm;
  GameObject* row = kit::Node(page, "HelpButtons", {.ignoreLayout = true},
                              At(1, 0, kit::Size::MainTapMm, h, -kit::Size::MarginMm, kit::Size::MarginMm));
  kit::AddGroup(row, {.axis = kit::Axis::Column, .align = engine::TextAnchor::LowerCenter, .expandCross = false});
  const kit::Box box = kit::Fixed(kit::Size::MainTapMm, kit::Size::MainTapMm);
  auto helpButton = kit::Button(row, {.name = "HelpButton", .icon = "help", .role = kit::Role::Secondary, .box = box});
  auto glossaryButton = kit::Button(row, {.name = "GlossaryButton", .icon = "glossary", .role = kit::Role::Secondary, .box = box});
  helpButton.button->onClick.AddListener([] { OpenStory(); });
  glossaryButton.button->onClick.AddListener([] { engine::Scene::LoadScreen(kGlossaryScreen); });
}

}  // namespace help
