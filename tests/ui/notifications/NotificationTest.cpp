/*
 * Drives the notification manager and its banners with small hand-built objects as templates, and
 * reads the outcome back from the scene. Notify builds a banner through BuildBanner, Banners finds
 * it among the live objects, and Row and IndexText turn its children into strings to compare.
 * Module alerts enter at the other end: Report feeds a mask to the link's parser and runs the
 * waiting callbacks, after which ConfigurationAlerts has raised its banners through the same
 * manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "link/MainThreadRunner.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "ui/WidgetKit.h"
#include "ui/notifications/ConfigurationAlerts.h"
#include "ui/notifications/Notification.h"

namespace {

// A banner: body (60 high, sliding) > layout row > text; a close cross.
engine::GameObject* BuildBanner(engine::GameObject* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Banner", parent);
  auto* body = engine::GameObject::CreateWith<engine::RectTransform>("Body", root);
  engine::RectOf(body)->SetSizeDelta({400, 60});
  // The body starts at y 60, its own height; the slide-in test expects it to come to rest at y
  // -50.
  engine::RectOf(body)->SetAnchoredPosition({0, 60});
  auto* row = engine::GameObject::CreateWith<engine::RectTransform>("Row", body);
  auto* text = engine::GameObject::CreateWith<engine::RectTransform>("Text", row);
  auto* cross = engine::GameObject::CreateWith<engine::RectTransform>("Cross", body);
  auto* sound = root->AddComponent<engine::AudioSource>();
  // The source starts switched off so that a test can see the banner switch it on.
  sound->SetEnabled(false);
  root->AddComponent<Notification>(Notification::View{
      .text = text->AddComponent<engine::Text>(), .body = engine::RectOf(body), .layout = engine::RectOf(row), .cross = cross, .audio = {}});
  return root;
}

engine::Template Icon(const std::string& name, bool indexText = false) {
  return [name, indexText](engine::GameObject* parent) {
    auto* o = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    if (indexText) {
      auto* label = engine::GameObject::CreateWith<engine::RectTransform>("Label", o);
      // IndexText reads the label's text back, so an icon built without indexText gives "?" there.
      label->SetTag("Index");
      label->AddComponent<engine::Text>();
    }
    return o;
  };
}

class NotificationTest : public uitest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    auto* holder = engine::GameObject::Create("Notifications");
    manager = holder->AddComponent<NotificationManager>(NotificationManager::Def{.notificationTemplate = BuildBanner, .canvas = {}});
    // Gives the manager a frame to start before a test calls it.
    Step();
  }
  static std::vector<Notification*> Banners() { return engine::Scene::FindObjectsOfType<Notification>(); }
  static std::vector<std::string> Row(Notification* n) {
    // Names come in sibling order, which is the order the layout row holds them in, so one
    // comparison covers both the icons and the place of the text.
    std::vector<std::string> names;
    auto* row = n->view().layout->gameObject();
    for (int i = 0; i < row->childCount(); ++i) names.push_back(row->child(i)->name());
    return names;
  }
  static std::string IndexText(engine::GameObject* icon) {
    auto* t = icon->GetComponentInChildren<engine::Text>(true);
    // The "?" turns a missing label into a readable mismatch instead of a null dereference.
    return t ? t->text() : "?";
  }
  NotificationManager* manager = nullptr;
};

std::uint64_t Bits(std::initializer_list<std::pair<ModuleType, int>> modules) {
  std::uint64_t m = 0;
  for (auto [t, i] : modules) m |= Module::BitmaskForType(t, i);
  return m;
}

void Report(std::uint64_t mask) {
  ZukiInterface::Bytes body;
  // The mask goes out as eight bytes, lowest first: 0x0201 becomes 01, 02 and then six zeros.
  for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
  ZukiInterface::ParseCommand(0x01, body);
  MainThreadRunner::RunPass();  // the frame's pass of robot callbacks
}

}  // namespace

TEST_F(NotificationTest, SwitchedOffManagerShowsNothing) {
  manager->SetEnabled(false);
  manager->Notify("hello", 2, {}, {});
  Step();
  EXPECT_TRUE(Banners().empty());
  // Switching the manager off silences it but does not give up its place as the instance.
  EXPECT_EQ(NotificationManager::Instance(), manager);
}

TEST_F(NotificationTest, IconsAroundTheTextAndNullEntriesSkipped) {
  manager->Notify("<b>Hi</b><size=300>!</size>", 2, true, {Icon("A"), {}, Icon("B")}, {Icon("C"), Icon("D")});
  auto banners = Banners();
  ASSERT_EQ(banners.size(), 1u);
  // The first list stands before the text in reverse, B ahead of A, while the second keeps its
  // order after it. The empty template between A and B leaves no gap.
  EXPECT_EQ(Row(banners[0]), (std::vector<std::string>{"B", "A", "Text", "C", "D"}));
  EXPECT_EQ(banners[0]->view().text->text(), "<b>Hi</b>!");
  EXPECT_TRUE(banners[0]->view().cross->activeSelf());
}

TEST_F(NotificationTest, SlidesInStaysAndIsGoneAfterLifetimeAndSlideOut) {
  manager->Notify("low battery", 2, {}, {});
  Notification* n = Banners().at(0);
  // The handle turns false once the object is destroyed, so it can be asked after the banner is
  // gone, when n would dangle.
  auto handle = n->gameObject()->ref();
  auto* sound = n->gameObject()->GetComponent<engine::AudioSource>();
  Seconds(0.1);
  EXPECT_FALSE(sound->enabled());
  Seconds(0.15);
  EXPECT_TRUE(sound->enabled());  // the sound plays 0.2 s after the banner appears
  Seconds(0.3);
  EXPECT_FLOAT_EQ(n->view().body->anchoredPosition().y, -50);
  // Brings the total to 2.4 s: the 2 s lifetime is over but the slide-out still runs. The next 0.2
  // s, up to 2.6 s, must finish it.
  Seconds(2.4 - 0.55);
  EXPECT_TRUE(handle);
  Seconds(0.2);
  EXPECT_FALSE(handle);
}

TEST_F(NotificationTest, CrossPressedTwiceDestroysOnce) {
  engine::LogCapture log;
  // The lifetime is far longer than the test, so only Close can end this banner.
  manager->Notify("lost", 99999, true, {}, {});
  Notification* n = Banners().at(0);
  auto handle = n->gameObject()->ref();
  Seconds(0.6);
  n->Close();
  // The second call arrives while the first one's slide-out is still to run.
  n->Close();
  Seconds(0.6);
  EXPECT_FALSE(handle);
  // Leaving off the first letter lets one search match both "Error" and "error" in the log.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
}

TEST_F(NotificationTest, BannersOfOneFrameStandTogetherNewestInFront) {
  manager->Notify("one", 2, {}, {});
  manager->Notify("two", 2, {}, {});
  Seconds(0.6);
  auto banners = Banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_FLOAT_EQ(banners[0]->view().body->anchoredPosition().y, banners[1]->view().body->anchoredPosition().y);
  // A later sibling is drawn over an earlier one, so the higher index puts the newer banner in
  // front.
  EXPECT_GT(banners[1]->gameObject()->siblingIndex(), banners[0]->gameObject()->siblingIndex());
  EXPECT_EQ(banners[1]->view().text->text(), "two");
}

TEST_F(NotificationTest, ConfigurationAlertsOneBannerPerNewModule) {
  auto* holder = engine::GameObject::Create("Alerts");
  // The holder stays inactive while the templates are filled in, so the component does not wake up
  // before they are set.
  holder->SetActive(false);
  auto* alerts = holder->AddComponent<ConfigurationAlerts>();
  alerts->motorModule = Icon("MotorModule");
  alerts->motorAction = Icon("Motor", true);
  alerts->driveAction = Icon("Drive", true);
  alerts->turnAction = Icon("Turn", true);
  alerts->servoModule = Icon("ServoModule");
  alerts->servoAction = Icon("Servo", true);
  alerts->screenModule = Icon("ScreenModule");
  alerts->screenAction = Icon("Screen", true);
  holder->SetActive(true);
  Step();

  Report(Bits({{ModuleType::Motor, 0}}));  // the first report only records
  EXPECT_TRUE(Banners().empty());
  Report(Bits({{ModuleType::Motor, 0}, {ModuleType::Motor, 1}}));
  auto banners = Banners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(Row(banners[0]), (std::vector<std::string>{"MotorModule", "Text", "Motor", "Drive", "Turn"}));
  // Child 2 is the first icon after the text, the motor action; its label shows the zero-based
  // index of the new module.
  EXPECT_EQ(IndexText(banners[0]->view().layout->gameObject()->child(2)), "1");
  EXPECT_EQ(banners[0]->view().text->text(), "");

  Report(Bits({{ModuleType::Motor, 0}, {ModuleType::Motor, 1}, {ModuleType::Motor, 2}, {ModuleType::LedMatrix, 0},
               {ModuleType::Servo, 0}}));
  banners = Banners();
  // Three modules are new in this report, motor 2, the servo and the matrix, which with the
  // earlier banner makes four. Report lets no banner time pass, so the first one is still there.
  ASSERT_EQ(banners.size(), 4u);
  EXPECT_EQ(Row(banners[1]), (std::vector<std::string>{"MotorModule", "Text", "Motor"}));  // three motors now
  EXPECT_EQ(IndexText(banners[1]->view().layout->gameObject()->child(2)), "2");
  EXPECT_EQ(Row(banners[2])[0], "ServoModule");  // servo before matrix
  EXPECT_EQ(Row(banners[3])[0], "ScreenModule");

  Report(0);  // removals raise nothing
  EXPECT_EQ(Banners().size(), 4u);
  engine::Destroy(holder);
  Step();
  // After the empty report servo 1 counts as new, so a fifth banner would show that the destroyed
  // component still listens.
  Report(Bits({{ModuleType::Servo, 1}}));
  EXPECT_EQ(Banners().size(), 4u);
}
