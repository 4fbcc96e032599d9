// The update dialog on screen, in both layout styles and both languages: a robot with old
// firmware connects, the hub opens the dialog, the update runs to success; every main screen
// passes the tap-size and overlap checks and is written as a screenshot.
#include <gmock/gmock.h>

#include "FirmwareFixture.h"
#include "engine/ui/RectTransform.h"
#include "support/RequiredHandles.h"
#include "support/ScreenGeometry.h"
#include "support/TapTargets.h"
#include "support/StyleLanguage.h"

using namespace firmwaretest;
using Dialog = firmware::NewFirmwareUpdate;
using Zukiworks::Localization::Language;

namespace {

using testsupport::Look;

// The top and bottom of a text's drawn lines in screen pixels (y up).
struct Ink {
  float top = 0, bottom = 0, lineHeight = 0;
};
Ink InkOf(engine::Text& text) {
  const auto screen = testsupport::VisibleScreenRect(*text.gameObject());
  const auto& lines = text.layout();
  const float local = text.gameObject()->rectTransform<engine::RectTransform>()->rect().height;
  if (!screen || lines.lines.empty() || local <= 0) return {};
  const float scale = screen->height / local;
  const float top = screen->y + screen->height;
  return {top - lines.lines.front().y * scale, top - (lines.lines.back().y + lines.lineHeight) * scale, lines.lineHeight * scale};
}

class FirmwareLook : public testsupport::LookTest<FirmwareTest> {
protected:
  void Check(const std::string& name) {
    SCOPED_TRACE(name);
    Frames(2);
    EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
    {
      // Its title is drawn on the card's middle, as every dialog's is.
      engine::Text& title = *engine::Scene::Find("FirmwareUpdate")->FindDeep("Header")->FindDeep("Title")->GetComponent<engine::Text>();
      const auto text = testsupport::VisibleScreenRect(*title.gameObject());
      const auto card = testsupport::VisibleScreenRect(*engine::Scene::Find("FirmwareUpdate")->FindDeep("Card"));
      ASSERT_TRUE(text && card && !title.layout().lines.empty());
      const float scale = text->width / title.gameObject()->rectTransform<engine::RectTransform>()->rect().width;
      const auto& line = title.layout().lines.front();
      const float inkMiddle = text->x + (line.x + line.width / 2) * scale;
      EXPECT_NEAR(inkMiddle, card->x + card->width / 2, 2) << "the title's middle on the card's";
    }
    EXPECT_TRUE(Screenshot(std::string("firmware-") + name + "-" + LanguageTag()).has_value());
  }
};

TEST_P(FirmwareLook, UpdateRunsToSuccess) {
  OpenDialog(3, "3.0.0");
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  Check("first");
  Tap("WiFiUpdate");
  Check("power");
  Tap("Next");
  Check("join");
  {
    // The robot's network stands on the line below the words that name it, not down by the buttons.
    auto& view = dialog().view();
    const Ink body = InkOf(*view.wifiScreen[Dialog::JoinRobot].Get()->FindDeep("Body")->GetComponent<engine::Text>());
    const Ink name = InkOf(*view.wifiName.Get());
    EXPECT_GE(body.bottom, name.top);
    EXPECT_LT(body.bottom - name.top, body.lineHeight);
  }
  Tap("OpenSettings");
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Installing); }, 5));
  Check("installing");
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Success); }, 30));
  Check("success");
  {
    // A finish screen reads at a glance: the words stand right under the checkmark, not split
    // from it down by the button.
    const engine::GameObject* screen = dialog().view().updateScreen[Dialog::Success].Get();
    const auto picture = testsupport::VisibleScreenRect(*screen->FindDeep("Picture"));
    const Ink words = InkOf(*screen->FindDeep("Body")->GetComponent<engine::Text>());
    ASSERT_TRUE(picture.has_value());
    const float drawn = std::min(picture->height, picture->width);  // the square checkmark, kept in proportion
    const float markBottom = picture->y + (picture->height - drawn) / 2;
    EXPECT_GE(markBottom, words.top - 0.5f);
    EXPECT_LT(markBottom - words.top, 2 * words.lineHeight) << "the words stand under the checkmark";
  }
}

TEST_P(FirmwareLook, FailureScreen) {
  OpenDialog(3, "3.0.0", 80, 3, [](sim::SimConfig& c) { c.versionAfterUpdate = "3.0.5"; });
  Tap("WiFiUpdate");
  Tap("Next");
  Seconds(0.2);
  robot()->JoinAccessPoint();
  ASSERT_TRUE(RunUntil([&] { return ShowingUpdate(Dialog::Failure); }, 30));
  // The cross in its own red and white: a red tint sank its lines into the disc.
  const engine::GameObject* picture = Find("Failure") ? Find("Failure")->FindDeep("Picture") : nullptr;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetComponent<engine::Image>()->color(), (engine::Color{1, 1, 1, 1}));
  Check("failure");
}

TEST_P(FirmwareLook, FirstGenerationScreens) {
  auto& d = OpenDialog(1, "1.2.0");
  Check("first-gen1");
  Tap("WiFiUpdate");
  Tap("Next");
  d.view().wifiPassword.Get()->SetText("secret123");
  Check("credentials");
  Tap("Connect");
  Check("credentials-busy");
  ASSERT_TRUE(RunUntil([&] { return ShowingWiFi(Dialog::Downloading); }, 5));
  Seconds(2);
  Check("download");
  Tap("Close");
  firmware::ShowFirmwareUpdate(true);
  Frames(1);
  Tap("UsbUpdate");
  Check("usb-power");
  Tap("Next");
  Tap("NextPage");
  Tap("NextPage");
  Check("usb-copy");
}

INSTANTIATE_TEST_SUITE_P(Looks, FirmwareLook, ::testing::ValuesIn(testsupport::kLooks), testsupport::LookName);

}  // namespace
