#pragma once
// WithMotorSetupWindow<Fixture>: a screen fixture's view of the screen's motor-setup window, and
// the child's gestures in it that both code editors' tests share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "link/MotorSetupWindow.h"
#include "support/RequiredHandles.h"
#include "support/TapTargets.h"
#include "ui/localization/Language.h"
#include "ui/widgets/MotorWiring.h"

namespace testsupport {

template <class Fixture>
class WithMotorSetupWindow : public Fixture {
protected:
  using Fixture::Fixture;

  // Found while it is closed too.
  static MotorSetupWindow* Window() { return engine::Scene::FindObjectOfType<MotorSetupWindow>(true); }
  // The window's dialog while it is open; null while closed.
  static engine::GameObject* Dialog() { return Fixture::Find("MotorSetup"); }
  // Motor `n` (1-6): 'L', 'S' or 'R' for its lit button, '?' unless exactly one is lit.
  static char Lit(int n) {
    MotorSetupWindow* window = Window();
    engine::GameObject* column = window && window->window ? window->window->FindDeep("Motor " + std::to_string(n)) : nullptr;
    if (!column) return '?';
    auto lit = [column](const char* button) {
      engine::GameObject* icon = column->FindDeep(button) ? column->FindDeep(button)->FindDeep("Icon") : nullptr;
      auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
      return image && image->color() == wiring::Active;
    };
    const bool l = lit("Left"), s = lit("Stop"), r = lit("Right");
    return l + s + r != 1 ? '?' : l ? 'L' : s ? 'S' : 'R';
  }

  // Just opened with the default wiring (motor 1 left, motor 2 right): its controls pass the screen
  // checks; screenshot `name`.
  void ExpectOpenWithDefaultWiring(const std::string& name) {
    ASSERT_TRUE(Dialog() && Dialog()->activeInHierarchy()) << "the window is open";
    EXPECT_EQ(Lit(1), 'L');
    EXPECT_EQ(Lit(2), 'R');
    EXPECT_THAT(TapTargetViolations(), ::testing::IsEmpty()) << "the window";
    EXPECT_THAT(UnresolvedRequiredHandles(), ::testing::IsEmpty());
    this->Screenshot(name);
  }
  // Motor 1 to the right side (from left: stop, then right), motor 2 to the left, reverse on.
  void Rewire() {
    engine::GameObject* one = Dialog()->FindDeep("Motor 1");
    this->Tap(one->FindDeep("Left"));
    EXPECT_EQ(Lit(1), 'S');
    this->Tap(one->FindDeep("Stop"));
    this->Tap(Dialog()->FindDeep("Motor 2")->FindDeep("Right"));
    this->Tap(Dialog()->FindDeep("Reverse"));
    EXPECT_EQ(Lit(1), 'R');
    EXPECT_EQ(Lit(2), 'L');
    ExpectRewired();
  }
  void ExpectRewired() {
    EXPECT_EQ(Window()->MotorSetup().GetRotation(0), MotorSetup::Rotation::Right);
    EXPECT_EQ(Window()->MotorSetup().GetRotation(1), MotorSetup::Rotation::Left);
    EXPECT_TRUE(Window()->MotorSetup().reverse);
  }
  // The German screenshot `name`, then "Done" closes the window.
  void CloseAfterGermanShot(const std::string& name) {
    this->SetLanguage(Zukiworks::Localization::Language::German);
    this->Frames(2);
    this->Screenshot(name);
    this->SetLanguage(Zukiworks::Localization::Language::English);
    this->Tap(Dialog()->FindDeep("Done"));
    this->Frames(2);
    EXPECT_FALSE(Dialog()) << "done closes the window";
  }
};

}  // namespace testsupport
