// The code page's cards as a child meets them, in both layout styles and both languages: the
// tutorial cards' texts whole and readable, the card pop-up's rename pencil visible on its button,
// the Edit cross a whole finger-sized target even on a card at the top of the list, the list
// scrolling after a card was deleted and from a drag that starts on a card's name, a card scrolled
// almost out fading into the page, and on a phone a whole card in view below the page's header.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "handover/Handover.h"
#include "projects/Card.h"
#include "statemachine/editor/CardCode.h"
#include "statemachine/editor/ProjectCode.h"
#include "support/ScreenGeometry.h"
#include "support/ScreenTest.h"
#include "tutorials/tours/CodePage.h"
#include "ui/kit/Density.h"
#include "ui/kit/Theme.h"
#include "ui/kit/FitText.h"
#include "ui/views/Pages.h"
#include "support/StyleLanguage.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Zukiworks::Localization::Language;

using testsupport::Look;
void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
  engine::Scene::RegisterScreen("code", [] { GameObject::Create("CodeStandIn"); });
}

// A text's capital height in millimetres: about 0.73 of its font size in the app's font.
constexpr float kCapsPerSize = 0.73f;
float CapsMm(const engine::Text* text) { return static_cast<float>(text->fontSize()) * kCapsPerSize / kit::UnitsPerMm(text->gameObject()); }

float Mm(float pixels) { return pixels / engine::Screen::dpi() * 25.4f; }

class CodePageCards : public testsupport::LookTest<testsupport::ScreenTest> {
protected:
  CodePageCards() : LookTest(RegisterScreens) {}
  std::string Shot(const std::string& what) const {
    const std::string name = GetParam().name;
    return what + "-" + name.substr(name.find('_') + 1);
  }
  void OpenCodePage() {
    engine::Preferences::SetInt("launched", 1);
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    Seconds(0.6);
  }
  static engine::ScrollRect* List() {
    GameObject* section = Find("StateMachineSection");
    return section ? section->GetComponentInChildren<engine::ScrollRect>() : nullptr;
  }
  static float ContentY() { return List()->content.Get()->anchoredPosition().y; }
  static engine::Rect Visible(const GameObject* object) {
    auto r = testsupport::VisibleScreenRect(*object);
    return r ? *r : engine::Rect{};
  }
  static engine::Rect Whole(const GameObject* object) {
    auto c = object->rectTransform<engine::RectTransform>()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  static bool WhollyVisible(const GameObject* object) {
    const engine::Rect v = Visible(object), w = Whole(object);
    return w.width > 0 && std::fabs(v.width - w.width) < 1 && std::fabs(v.height - w.height) < 1;
  }
  // Swipes the column up (fingers moving up) until `object` is wholly in view, at most a few times.
  void ScrollUntilWhole(const GameObject* object) {
    for (int i = 0; i < 16 && !WhollyVisible(object); ++i) {
      const engine::Rect view = Visible(List()->gameObject());
      const Vector2 at{view.x + view.width * 0.5f, view.y + view.height * 0.3f};
      const float step = Whole(object).y < view.y ? view.height * 0.25f : -view.height * 0.25f;
      Press(at);
      for (int k = 1; k <= 8; ++k) MoveTo(at + Vector2{0, step * static_cast<float>(k) / 8});
      Frames(20);  // held still: no coasting
      Release(at + Vector2{0, step});
      Seconds(0.4);
    }
  }
  static Zukiworks::Orrery::Card* CardOf(const std::string& path) {
    for (auto* card : engine::Scene::FindObjectsOfType<Zukiworks::Orrery::Card>(true))
      if (card->xml().path == path && !card->gameObject()->IsDestroying()) return card;
    return nullptr;
  }
  static std::string SaveProgram(const std::string& name) {
    auto saved = ProjectCode::Save(name, std::nullopt, ProjectCodeXml{});
    EXPECT_TRUE(saved);
    return saved ? saved->path : std::string();
  }
};

TEST_P(CodePageCards, TutorialCardsShowTheirWholeTextsAtAReadableSize) {
  OpenCodePage();
  GameObject* pager = Find("Pager");
  ASSERT_NE(pager, nullptr);
  pager->GetComponent<Pages>()->SelectPage(1, false);
  Frames(2);
  ScrollUntilWhole(pager);
  EXPECT_TRUE(WhollyVisible(pager)) << "the pager fits in the list's view";
  int texts = 0;
  for (GameObject* card : {Find("Onboarding"), Find("Tutorial 1"), Find("Tutorial 2"), Find("Onboarding Course")}) {
    if (!card) continue;
    for (const char* part : {"Title", "Note"}) {
      GameObject* label = card->FindDeep(part);
      ASSERT_NE(label, nullptr) << card->name() << " " << part;
      auto* fit = label->GetComponent<kit::FitText>();
      auto* text = label->GetComponent<engine::Text>();
      SCOPED_TRACE(card->name() + " " + part + " \"" + fit->source() + "\"");
      EXPECT_EQ(text->text(), fit->source()) << "cut";
      EXPECT_GE(CapsMm(text), 2.2f) << "capitals too small";
      EXPECT_TRUE(WhollyVisible(label)) << "outside its card";
      ++texts;
    }
  }
  EXPECT_EQ(texts, 8) << "the four cards found by their tutorial names";
  Screenshot(Shot("tutorial-cards"));
}

TEST_P(CodePageCards, TheRenamePencilShowsOnItsButton) {
  const std::string path = SaveProgram("Car");
  OpenCodePage();
  Zukiworks::Orrery::Card* card = CardOf(path);
  ASSERT_NE(card, nullptr);
  GameObject* pencil = card->gameObject()->FindDeep("OptionsButton");
  ScrollUntilWhole(pencil);
  Tap(pencil);
  Seconds(0.3);
  GameObject* rename = Find("SettingsPopup") ? Find("SettingsPopup")->FindDeep("Rename") : nullptr;
  ASSERT_NE(rename, nullptr);
  GameObject* icon = rename->FindDeep("Icon");
  ASSERT_NE(icon, nullptr);
  auto shot = Screenshot(Shot("card-settings"));
  ASSERT_TRUE(shot);
  // Most of the pencil's box must stand out from the plate around it.
  const engine::Rect box = Visible(icon);
  const engine::Color32 plate = shot->AtScreen(static_cast<int>(Visible(rename).x + 2), static_cast<int>(box.y + box.height / 2));
  int differing = 0, all = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x, ++all) {
      const engine::Color32 c = shot->AtScreen(x, y);
      const int d = std::abs(c.r - plate.r) + std::abs(c.g - plate.g) + std::abs(c.b - plate.b);
      differing += d > 120;
    }
  ASSERT_GT(all, 0);
  EXPECT_GT(static_cast<float>(differing) / static_cast<float>(all), 0.12f) << "the pencil hardly shows on its plate";
}

TEST_P(CodePageCards, TheEditCrossIsAWholeFingerSizedTargetOnACardAtTheTopOfTheList) {
  const std::string path = SaveProgram("Car");
  OpenCodePage();
  Tap(Find("Page2")->FindDeep("Edit"));
  Seconds(0.4);
  Zukiworks::Orrery::Card* card = CardOf(path);
  ASSERT_NE(card, nullptr);
  GameObject* cross = card->gameObject()->FindDeep("Cross");
  ASSERT_NE(cross, nullptr);
  ScrollUntilWhole(card->gameObject());
  // Then the card's top right at the list's top edge, as far as the list goes.
  const engine::Rect view = Visible(List()->gameObject());
  const float below = (view.y + view.height) - (Whole(card->gameObject()).y + Whole(card->gameObject()).height);
  if (below > 1) {
    const Vector2 at{view.x + view.width * 0.5f, view.y + view.height * 0.3f};
    Press(at);
    for (int k = 1; k <= 8; ++k) MoveTo(at + Vector2{0, below * static_cast<float>(k) / 8});
    Frames(20);
    Release(at + Vector2{0, below});
    Seconds(0.6);
  }
  const engine::Rect shown = Visible(cross);
  EXPECT_GE(Mm(std::min(shown.width, shown.height)), 9.0f) << "the visible cross is smaller than a finger";
  EXPECT_TRUE(WhollyVisible(cross)) << "the cross is cut by the list's edge";
  Screenshot(Shot("edit-cross"));
  Tap(cross);
  Seconds(0.6);
  EXPECT_EQ(CardOf(path), nullptr) << "the cross deletes its card";
}

TEST_P(CodePageCards, TheListScrollsRightAfterACardIsDeleted) {
  std::vector<std::string> paths;
  for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six", "Seven"}) paths.push_back(SaveProgram(name));
  OpenCodePage();
  Tap(Find("Page2")->FindDeep("Edit"));
  Seconds(0.4);
  Zukiworks::Orrery::Card* card = CardOf(paths.back());
  ASSERT_NE(card, nullptr);
  GameObject* cross = card->gameObject()->FindDeep("Cross");
  ScrollUntilWhole(cross);
  Tap(cross);
  Seconds(0.1);  // the next swipe comes while the other cards still glide
  for (int swipe = 0; swipe < 2; ++swipe) {
    SCOPED_TRACE(swipe == 0 ? "the first swipe" : "the second swipe");
    const float before = ContentY();
    const engine::Rect view = Visible(List()->gameObject());
    const float step = before > 1 ? -view.height * 0.3f : view.height * 0.3f;
    const Vector2 at{view.x + view.width * 0.5f, view.y + view.height * 0.5f};
    Press(at);
    for (int k = 1; k <= 8; ++k) MoveTo(at + Vector2{0, step * static_cast<float>(k) / 8});
    Frames(10);
    Release(at + Vector2{0, step});
    Seconds(0.5);
    EXPECT_GT(std::fabs(ContentY() - before), std::fabs(step) * 0.5f) << "the list did not follow the finger";
  }
  EXPECT_EQ(engine::Scene::currentScreen(), "vu_doziv") << "no swipe opened anything";
}

TEST_P(CodePageCards, ADragStartingOnACardsNameScrollsTheListAndRenamesNothing) {
  std::vector<std::string> paths;
  for (const char* name : {"One", "Two", "Three", "Four"}) paths.push_back(SaveProgram(name));
  OpenCodePage();
  Zukiworks::Orrery::Card* card = CardOf(paths.front());
  ASSERT_NE(card, nullptr);
  engine::InputField* name = card->view().name.Get();
  ScrollUntilWhole(name->gameObject());
  const float before = ContentY();
  const Vector2 at = CentreOf(name->gameObject());
  const engine::Rect view = Visible(List()->gameObject());
  const float step = (at.y - view.y) * 0.6f;  // down, toward the list's foot: the list moves back up
  Press(at);
  for (int k = 1; k <= 8; ++k) MoveTo(at - Vector2{0, step * static_cast<float>(k) / 8});
  Frames(10);
  Release(at - Vector2{0, step});
  Seconds(0.5);
  EXPECT_GT(std::fabs(ContentY() - before), step * 0.5f) << "the list did not follow the finger";
  EXPECT_FALSE(name->isFocused()) << "the drag opened renaming";
  EXPECT_EQ(engine::EventSystem::current().currentSelectedGameObject(), nullptr);
  // A plain tap on the name is not renaming either: only the pop-up's Rename is.
  ScrollUntilWhole(name->gameObject());
  Tap(name->gameObject());
  Frames(2);
  EXPECT_FALSE(name->isFocused());
}

// A card scrolled almost out at the top leaves no sharp sliver at the list's edge: the rows fade
// into the page there, and only while there are rows above (at the top the first card is clear).
TEST_P(CodePageCards, ACardScrolledAlmostOutFadesIntoThePageAtTheListsEdge) {
  std::vector<std::string> paths;
  for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six", "Seven"}) paths.push_back(SaveProgram(name));
  OpenCodePage();
  GameObject* fade = List()->gameObject()->FindDeep("FadeTop");
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->GetComponent<engine::Graphic>()->color().a, 0) << "nothing above the list's first row";
  Zukiworks::Orrery::Card* card = CardOf(paths[3]);
  ASSERT_NE(card, nullptr);
  GameObject* pencil = card->gameObject()->FindDeep("OptionsButton")->FindDeep("Icon");
  ASSERT_NE(pencil, nullptr);
  ScrollUntilWhole(pencil);
  // Then the dark pencil's foot a millimetre under the list's top edge, dragged there and held.
  const engine::Rect view = Visible(List()->gameObject());
  const float mm = engine::Screen::dpi() / 25.4f;
  const float target = view.y + view.height - mm;
  float step = target - Whole(pencil).y;
  const Vector2 at{view.x + view.width * 0.5f, view.y + view.height * 0.2f};
  Press(at);
  for (int k = 1; k <= 8; ++k) MoveTo(at + Vector2{0, step * static_cast<float>(k) / 8});
  Frames(20);
  // The list took up the finger only past the drag threshold: the finger makes up the rest.
  for (int i = 0; i < 3 && std::fabs(target - Whole(pencil).y) > 1; ++i) {
    step += target - Whole(pencil).y;
    MoveTo(at + Vector2{0, step});
    Frames(20);
  }
  const engine::Rect shown = Visible(pencil);
  ASSERT_GT(shown.height, 0.5f * mm) << "the pencil's foot is in the view";
  ASSERT_LT(shown.height, 1.5f * mm);
  // How far the sliver's rows stand out from the page (screen y up).
  const engine::Color page = kit::Palette::Background();
  const auto standsOut = [&](const engine::Bitmap& shot) {
    int worst = 0;
    for (int y = static_cast<int>(shown.y) + 1; y < static_cast<int>(shown.y + shown.height) - 1; ++y)
      for (int x = static_cast<int>(shown.x) + 1; x < static_cast<int>(shown.x + shown.width) - 1; ++x) {
        const engine::Color32 c = shot.AtScreen(x, y);
        worst = std::max(worst, std::abs(c.r - static_cast<int>(page.r * 255)) + std::abs(c.g - static_cast<int>(page.g * 255)) +
                                    std::abs(c.b - static_cast<int>(page.b * 255)));
      }
    return worst;
  };
  auto faded = Screenshot(Shot("edge-fade"));
  fade->SetActive(false);
  Frames(2);
  auto cut = Screenshot(Shot("edge-no-fade"));
  fade->SetActive(true);
  Release(at + Vector2{0, step});
  ASSERT_TRUE(faded && cut);
  EXPECT_GT(standsOut(*cut), 300) << "without the fade the pencil's dark sliver shows at the edge";
  EXPECT_LT(standsOut(*faded), 120) << "the sliver still stands out at the list's edge";
}

TEST_P(CodePageCards, OnAPhoneAWholeCardFitsBelowThePagesHeader) {
  const std::string path = SaveProgram("Car");
  OpenCodePage();
  Zukiworks::Orrery::Card* card = CardOf(path);
  ASSERT_NE(card, nullptr);
  ScrollUntilWhole(card->gameObject());
  EXPECT_TRUE(WhollyVisible(card->gameObject())) << "the card never shows whole";
  EXPECT_TRUE(WhollyVisible(Find("NewProject")) || Whole(Find("NewProject")).y > Whole(card->gameObject()).y)
      << "the new card is whole once scrolled to";
  // The header's controls stay whole and in reach.
  for (const char* control : {"Edit", "StateMachineChoice", "BlocksChoice", "HelpButton", "GlossaryButton"}) {
    GameObject* o = Find("Page2")->FindDeep(control);
    ASSERT_NE(o, nullptr) << control;
    EXPECT_TRUE(WhollyVisible(o)) << control;
  }
  for (auto* fit : Find("Page2")->FindDeep("Header")->GetComponentsInChildren<kit::FitText>()) {
    auto* text = fit->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), fit->source()) << fit->source() << " is cut";
  }
  Screenshot(Shot("code-page-card"));
}

INSTANTIATE_TEST_SUITE_P(Looks, CodePageCards, ::testing::ValuesIn(testsupport::kLooks), testsupport::LookName);

}  // namespace
