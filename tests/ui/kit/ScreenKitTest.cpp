// The shared screen test kit on small screens of its own: the tap-target rules, the required
// handles, the pointer and keyboard helpers, the language switch and the screenshots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/RequiredHandles.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "ui/kit/RequiredHandles.h"
#include "ui/localization/Vocabulary.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A screen "kit" whose content each test builds: an overlay canvas in screen pixels.
class ScreenKit : public testsupport::ScreenTest {
protected:
  // Only registers the builder. The canvas is made when a test opens "kit", so each Open uses
  // whatever `content` holds at that moment.
  ScreenKit() : ScreenTest([this] { engine::Scene::RegisterScreen("kit", [this] { Build(); }); }) {}

  void Build() {
    canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // Without content the screen is a bare canvas, which is all the language test needs.
    if (content) content(canvas);
  }
  // A rectangle of `size` pixels with its lower left corner at `at` (screen pixels), with an image.
  static GameObject* Box(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* r = o->rectTransform<engine::RectTransform>();
    // Both anchors and the pivot sit in the lower left corner, so the anchored position is the
    // plain offset from the parent's corner and sizeDelta is the full size. For a nested box `at`
    // therefore counts from its parent, not from the screen.
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    // The image is what catches pointers; the "Ghost" case below turns that off to show the
    // difference.
    o->AddComponent<engine::Image>();
    return o;
  }
  static engine::Button* ButtonAt(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    return Box(name, parent, at, size)->AddComponent<engine::Button>();
  }

  // Must be set before Open, which runs it once the canvas and its raycaster exist.
  std::function<void(GameObject*)> content;
  GameObject* canvas = nullptr;
};

// Takes clicks without being a Selectable.
struct ClickCounter : engine::Component, engine::IPointerClickHandler {
  int clicks = 0;
  void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

// At 320 dpi 9 mm are 113.4 px: 120 px pass (9.5 mm), 100 px do not (7.9 mm).
TEST_F(ScreenKit, TapTargetRules) {
  // `violations` holds the exact messages in order; an empty list means the screen passes.
  struct Case {
    const char* name;
    std::function<void(GameObject*)> build;
    std::vector<std::string> violations;
  };
  // Millimetres are pixels / dpi * 25.4, rounded to one decimal for the message: 200 px at 320 dpi
  // are 15.875, shown as 15.9.
  const std::vector<Case> cases = {
      {"large enough", [](GameObject* c) { ButtonAt("Ok", c, {100, 100}, {120, 200}); }, {}},
      {"short side too small",
       [](GameObject* c) { ButtonAt("Small", c, {100, 100}, {100, 200}); },
       {"Canvas/Small: 7.9 x 15.9 mm, short side below 9.0 mm"}},
      {"overlapping neighbours",
       [](GameObject* c) {
         // Left covers x 100 to 300 and y 100 to 300, Right x 250 to 450 and y 150 to 350. They
         // share 50 x 150 px, which is 4.0 x 11.9 mm. Both are large enough, so the overlap is the
         // one message.
         ButtonAt("Left", c, {100, 100}, {200, 200});
         ButtonAt("Right", c, {250, 150}, {200, 200});
       },
       {"Canvas/Left overlaps Canvas/Right by 4.0 x 11.9 mm"}},
      {"a control inside another is no overlap",
       [](GameObject* c) {
         // The cross lies wholly within the card, at 110 to 260 px on both axes. Being its child,
         // it is exempt from the overlap rule, and its 150 px (11.9 mm) pass the size rule.
         auto* outer = ButtonAt("Card", c, {100, 100}, {400, 400});
         ButtonAt("Cross", outer->gameObject(), {10, 10}, {150, 150});
       },
       {}},
      {"inactive, non-interactable and disabled controls are skipped",
       [](GameObject* c) {
         // At 20 px (1.6 mm) each of these three would be reported if it were measured, so the
         // empty list shows that every one was skipped.
         ButtonAt("Hidden", c, {100, 100}, {20, 20})->gameObject()->SetActive(false);
         ButtonAt("Greyed", c, {200, 100}, {20, 20})->SetInteractable(false);
         ButtonAt("Off", c, {300, 100}, {20, 20})->SetEnabled(false);
       },
       {}},
      {"a mask cuts the control; one outside it is skipped",
       [](GameObject* c) {
         // The mask leaves 300 x 60 px of the 300 px high row, hence 23.8 x 4.8 mm. "Below" ends
         // 100 px under the view's lower edge, so nothing of it is left to measure.
         GameObject* view = Box("View", c, {100, 100}, {600, 60});
         view->AddComponent<engine::RectMask>();
         ButtonAt("Row", view, {0, 0}, {300, 300});
         ButtonAt("Below", view, {0, -400}, {300, 300});
       },
       {"Canvas/View/Row: 23.8 x 4.8 mm, short side below 9.0 mm"}},
      {"under a dialog's blocker only the dialog counts",
       [](GameObject* c) {
         // Made before the blocker and so drawn under it. Its 20 px would be a violation if it
         // still counted.
         ButtonAt("Behind", c, {100, 100}, {20, 20});
         GameObject* blocker = Box("Blocker", c, {0, 0}, {1920, 1200});
         ButtonAt("Close", blocker, {100, 100}, {150, 150});
       },
       {}},
      {"an object that takes clicks itself counts when it catches pointers",
       [](GameObject* c) {
         // Neither box is a Button. Both are 60 px (4.8 mm) wide, yet only the tile is reported,
         // because the ghost's image lets pointers through.
         Box("Tile", c, {100, 100}, {60, 200})->AddComponent<ClickCounter>();
         GameObject* ghost = Box("Ghost", c, {400, 100}, {60, 200});
         ghost->AddComponent<ClickCounter>();
         ghost->GetComponent<engine::Image>()->raycastTarget = false;
       },
       {"Canvas/Tile: 4.8 x 15.9 mm, short side below 9.0 mm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Swapped before Open, so the screen is rebuilt with this case's controls alone.
    content = c.build;
    Open("kit");
    EXPECT_EQ(testsupport::TapTargetViolations(), c.violations);
  }
}

TEST_F(ScreenKit, TapTargetsAreMeasuredAtTheLayoutStylesDensity) {
  content = [](GameObject* c) { ButtonAt("Ok", c, {100, 100}, {120, 200}); };
  // Has to come before Open, so that the screen is built and measured in the phone layout.
  UseLayout(testsupport::kPhone);  // 400 dpi: 120 px are 7.6 mm
  Open("kit");
  EXPECT_THAT(testsupport::TapTargetViolations(), ElementsAre("Canvas/Ok: 7.6 x 12.7 mm, short side below 9.0 mm"));
  // The same button passes once the limit drops below its 7.6 mm.
  EXPECT_THAT(testsupport::TapTargetViolations({.minimumMm = 7}), IsEmpty());
}

// Lists two handles of its view; the second is set by the test.
struct NeedsHandles : engine::Component, kit::IRequiredHandles {
  // Nothing assigns the title, so it is unresolved from the start. The icon resolves at first and
  // is lost when its object is destroyed.
  engine::Ref<engine::Text> title, icon;
  // Reports each handle by name with whether it resolves now; the kit adds the path of the object
  // that carries the view.
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override {
    out.push_back({"NeedsHandles.title", title.Get() != nullptr});
    out.push_back({"NeedsHandles.icon", icon.Get() != nullptr});
  }
};

TEST_F(ScreenKit, RequiredHandlesThatDoNotResolveAreNamed) {
  content = [](GameObject* c) {
    GameObject* panel = Box("Panel", c, {0, 0}, {100, 100});
    panel->SetActive(false);  // a closed panel's view is checked too
    auto* needs = panel->AddComponent<NeedsHandles>();
    GameObject* icon = Box("Icon", panel, {0, 0}, {10, 10});
    needs->icon = icon->AddComponent<engine::Text>()->ref<engine::Text>();
    engine::Destroy(icon);  // gone by the end of the first frame
  };
  Open("kit");
  // Both ways of failing are named alike, in the order the view lists its handles.
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(),
              ElementsAre("NeedsHandles.title (on Canvas/Panel)", "NeedsHandles.icon (on Canvas/Panel)"));
}

TEST_F(ScreenKit, PointerAndKeyboardReachTheControls) {
  // Filled in while Open builds the screen, so it may be used only after that call.
  engine::InputField* field = nullptr;
  int clicks = 0;
  content = [&](GameObject* c) {
    ButtonAt("Go", c, {100, 100}, {200, 120})->onClick.AddListener([&] { ++clicks; });
    GameObject* box = Box("Name", c, {400, 100}, {400, 120});
    field = box->AddComponent<engine::InputField>();
    auto* label = Box("Label", box, {0, 0}, {400, 120})->AddComponent<engine::Text>();
    field->textComponent = label->ref<engine::Text>();
  };
  Open("kit");
  // One tap finds the button by name, the other goes through a handle, which makes two clicks.
  Tap("Go");
  Tap(engine::Ref<engine::GameObject>(Find("Go")));
  EXPECT_EQ(clicks, 2);
  // The field has to be tapped before typing, so that the keys go to it.
  Tap(field->ref<engine::InputField>());
  Type("Robo");
  PressKey(engine::Key::Enter);
  EXPECT_EQ(field->text(), "Robo");
  // A drag that starts on the button is no click.
  Drag(Find("Go"), {0, 300});
  // Still the two clicks from before, so the drag added none.
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenKit, LanguageSwitchReachesTheVocabulary) {
  Open("kit");
  EXPECT_EQ(Zukiworks::Localization::Vocabulary::Instance()["connect"], "Connect");
  // No Open and no frame follows: the next lookup must already answer in German.
  SetLanguage(Zukiworks::Localization::Language::German);
  EXPECT_EQ(Zukiworks::Localization::Vocabulary::Instance()["connect"], "Verbinden");
}

class ScreenKitStyles : public testsupport::ScreenStyleTest {
protected:
  // These tests need no content of their own, so the registered screen is just an empty canvas.
  ScreenKitStyles()
      : ScreenStyleTest([] {
          engine::Scene::RegisterScreen("kit", [] {
            GameObject* c = GameObject::CreateWith<engine::RectTransform>("Canvas");
            c->AddComponent<engine::Canvas>();
            c->AddComponent<engine::GraphicRaycaster>();
          });
        }) {}
};

TEST_P(ScreenKitStyles, ScreenshotsAreWrittenPerLayoutStyle) {
  // The style's name in the path keeps the parameterized runs out of each other's files.
  const std::filesystem::path dir = testing::TempDir() + "kit-shots-" + GetParam().name;
  std::filesystem::create_directories(dir);
  const char* before = std::getenv("ROBOKIT_SCREENSHOT_DIR");
  // A copy, because setenv may invalidate the text that getenv returned. Afterwards `before` only
  // tells whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("ROBOKIT_SCREENSHOT_DIR", dir.c_str(), 1);
  Open("kit");
  auto picture = Screenshot("empty");
  // Put back before the first assertion, since a failed ASSERT leaves the test at once and later
  // tests would inherit the folder. An unset variable is unset again rather than left empty.
  if (before) setenv("ROBOKIT_SCREENSHOT_DIR", saved.c_str(), 1);
  else unsetenv("ROBOKIT_SCREENSHOT_DIR");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, GetParam().width);
  EXPECT_EQ(picture->height, GetParam().height);
  EXPECT_TRUE(std::filesystem::exists(dir / (std::string(GetParam().name) + "-empty.png")));
  std::filesystem::remove_all(dir);
}

// Makes one run per entry of kLayoutStyles, so a style added there is covered without a change
// here.
INSTANTIATE_TEST_SUITE_P(Styles, ScreenKitStyles, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
