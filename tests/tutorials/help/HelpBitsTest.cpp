// The small help components as a child meets them: a tapped picture bounces (a drag does not),
// an animation rewinds when its object shows again, and a hint follows its target until the
// target is tapped or goes; the editors' hint call makes nothing.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/ScreenTest.h"
#include "tutorials/help/AnimationController.h"
#include "tutorials/help/HelpBits.h"
#include "tutorials/help/Hint.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"

namespace {

using engine::GameObject;
using help::AnimationController;

class HelpBitsTest : public testsupport::ScreenTest {
protected:
  // The screen is registered as "blank" while its canvas object is called "Blank": Open takes the
  // first name and Find the second.
  HelpBitsTest() : ScreenTest([] { engine::Scene::RegisterScreen("blank", [] { kit::ScreenCanvas({.name = "Blank"}); }); }) {}
  // The base must be set up before a screen can be opened, and the canvas exists only once it is
  // open.
  void SetUp() override {
    ScreenTest::SetUp();
    Open("blank");
    canvas = Find("Blank");
  }
  // A picture with an animation controller, of `mm` millimetres, at the middle of the screen.
  GameObject* Picture(const std::string& name) {
    // The anchors run from 0.4 to 0.6, so the picture covers the middle fifth of the canvas in
    // each direction. It has to catch taps for the tap and drag tests to reach it.
    GameObject* p = kit::Panel(canvas, {.name = name, .catchesTaps = true,
                                        .place = {.anchorMin = {0.4f, 0.4f}, .anchorMax = {0.6f, 0.6f}}})->gameObject();
    p->AddComponent<AnimationController>(help::AnimationControllerDef{.triggers = {{"bounce", AnimationController::Bounce}}});
    return p;
  }
  GameObject* canvas = nullptr;
};

// The trigger count separates a tap from a drag, while the scale shows that the bounce really
// plays: above 1 after 0.1 s and back at exactly 1 by 0.4 s.
TEST_F(HelpBitsTest, ATapBouncesAndADragDoesNot) {
  GameObject* picture = Picture("Star");
  picture->AddComponent<help::BounceAnimation>();
  Frames(1);
  auto* animator = picture->GetComponent<AnimationController>();
  Tap(picture);
  EXPECT_EQ(animator->triggersFired(), 1);
  Seconds(0.1);
  EXPECT_GT(picture->transform().localScale().x, 1.0f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(picture->transform().localScale().x, 1.0f);
  Drag(picture, {300, 0});
  EXPECT_EQ(animator->triggersFired(), 1) << "the release at the end of a drag is no tap";
}

TEST_F(HelpBitsTest, ShowingTheObjectAgainRewindsItsAnimation) {
  GameObject* picture = Picture("Star");
  picture->AddComponent<help::AnimatorReset>();
  Frames(1);
  // Fired directly, without a tap, so that the rewind is tested apart from BounceAnimation.
  picture->GetComponent<AnimationController>()->SetTrigger("bounce");
  Seconds(0.1);
  picture->SetActive(false);
  picture->SetActive(true);
  // Checked with no frame in between: showing the object must itself put the scale back, or the
  // picture would appear for a moment at its half-played size.
  EXPECT_FLOAT_EQ(picture->transform().localScale().x, 1.0f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(picture->transform().localScale().x, 1.0f) << "the rewound animation does not go on";
}

TEST_F(HelpBitsTest, AHintFollowsItsTargetUntilTheTargetIsTappedOrGoes) {
  GameObject* target = kit::Panel(canvas, {.name = "Target", .catchesTaps = true,
                                           .place = {.anchorMin = {0.2f, 0.2f}, .anchorMax = {0.3f, 0.3f}}})->gameObject();
  // Builds a fresh hint on the same target and returns a reference rather than a pointer, so that
  // the test can ask afterwards whether the hint still exists.
  auto make = [&] {
    GameObject* bubble = kit::Node(canvas, "Hint", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
    engine::Text* label = kit::Label(bubble, {.name = "Text", .text = kit::Text::Plain("")});
    auto* hint = bubble->AddComponent<help::Hint>(help::HintView{.label = label->ref<engine::Text>(),
                                                                 .window = bubble->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>()});
    hint->SetHint("Tap here", 300, 120, 0.5f, 0, {0, 80}, target->rectTransform<engine::RectTransform>());
    return hint->ref<help::Hint>();
  };
  auto hint = make();
  Frames(2);
  // The hint puts a HintKiller on its target, which is how a tap on the target can end the hint.
  ASSERT_NE(target->GetComponent<help::HintKiller>(), nullptr);
  EXPECT_EQ(hint.Get()->gameObject()->FindDeep("Text")->GetComponent<engine::Text>()->text(), "Tap here");
  // The 80 is the offset passed to SetHint. Local positions are compared because both objects hang
  // under the canvas but have different anchors, so their anchored positions would not be measured
  // from the same point.
  EXPECT_NEAR(hint.Get()->transform().localPosition().y - target->transform().localPosition().y, 80, 0.01f);
  target->rectTransform<engine::RectTransform>()->SetAnchoredPosition({40, 0});
  Frames(1);
  EXPECT_NEAR(hint.Get()->transform().localPosition().x, target->transform().localPosition().x, 0.01f);
  Tap(target);
  Frames(1);
  EXPECT_FALSE(hint.Get());
  // The tap removes the killer as well as the hint, leaving the target clean for the second hint.
  EXPECT_EQ(target->GetComponent<help::HintKiller>(), nullptr);

  auto second = make();
  Frames(1);
  // This time the target goes without a tap, so the hint itself has to notice the loss.
  engine::Destroy(target);
  Frames(2);
  EXPECT_FALSE(second.Get()) << "a hint goes with its target";
}

TEST_F(HelpBitsTest, TheEditorsHintCallShowsNothing) {
  // The factory fails the test if it is called at all; it still returns a hint because ADD_FAILURE
  // does not leave the function.
  auto* controller = canvas->AddComponent<help::HintController>([](GameObject* parent) {
    ADD_FAILURE() << "no hint is made";
    return kit::Node(parent, "Hint")->AddComponent<help::Hint>(help::HintView{});
  });
  // Counted after the controller is added, so a rise could come only from AddHint. Counting
  // transforms catches an object of some other kind that a search for Hint would miss.
  const auto before = engine::Scene::FindObjectsOfType<engine::Transform>().size();
  controller->AddHint("A state", 300, 120, 0.5f, 0, {0, 80}, canvas->rectTransform<engine::RectTransform>());
  Frames(1);
  EXPECT_EQ(engine::Scene::FindObjectsOfType<engine::Transform>().size(), before);
  EXPECT_TRUE(engine::Scene::FindObjectsOfType<help::Hint>().empty());
}

}  // namespace
