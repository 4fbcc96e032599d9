// The module update overlay over the real link to the simulated robot: modules updated one after
// another, a failing module tried again or left as it is, a lost link, a silent module, the limit
// on the number of modules, and the overlay's look in both layout styles and languages.
#include "FirmwareFixture.h"
#include "app/firmware/FirmwareUpdateModule.h"
#include <gmock/gmock.h>

#include "link/Module.h"
#include "link/ZukiPlugin.h"
#include "support/TapTargets.h"
#include "ui/kit/Theme.h"
#include "support/StyleLanguage.h"

using namespace firmwaretest;
using Overlay = firmware::FirmwareUpdateModule;
using Status = firmware::FirmwareUpdateModuleItem::Status;

namespace {

class ModuleUpdateTest : public FirmwareTest {
protected:
  // A robot whose module at mask bit 0 is outdated and whose one at bit 6 fails its update,
  // connected, the overlay built, and the robot in its module-update mode.
  Overlay& OpenOverlay(std::function<void(sim::SimConfig&)> tweak = {}, double timeoutSeconds = 30) {
    auto config = testsupport::QuickRobot(3);
    config.outdatedModules = 1u << 0;
    config.failingModules = 1u << 6;
    if (tweak) tweak(config);
    ConnectedHub(config);
    // This one with its own time-out in place of the hub's.
    if (auto* hubs = engine::Scene::FindObjectOfType<Overlay>(true)) engine::Destroy(hubs->gameObject());
    Frames(1);
    overlay_ = firmware::BuildFirmwareUpdateModule({.moduleTimeoutSeconds = timeoutSeconds})->ref<Overlay>();
    Frames(2);
    ZukiInterface::SetApplication(2);  // as the hub's module-update switch does
    Seconds(0.5);
    return *overlay_.Get();
  }
  std::vector<Status> Statuses() {
    std::vector<Status> out;
    for (const auto& m : overlay_.Get()->modules()) out.push_back(m.item.Get() ? m.item.Get()->status() : Status::CheckingFirmware);
    return out;
  }
  engine::Ref<Overlay> overlay_;
};

TEST_F(ModuleUpdateTest, UpdatesOneAfterAnotherAndKeepsTheFailedOne) {
  auto& o = OpenOverlay();
  ASSERT_TRUE(o.IsShown());
  ASSERT_EQ(o.modules().size(), 2u);
  EXPECT_EQ(TextOf(o.view().message), "Some of the connected\nmodules need an update");
  Tap("Update");
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Updating, Status::NeedsUpdate}));
  EXPECT_EQ(TextOf(o.view().message), "Updating...");
  Seconds(3.2);  // the first is done and leaves; the second starts
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Updating}));
  Seconds(3.2);
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Failed}));
  EXPECT_EQ(TextOf(o.view().message), "Update Failed");
  EXPECT_EQ(TextOf(o.view().finishLabel), "Continue");
  EXPECT_FALSE(o.updating());

  Tap("Retry");  // "Try again": the failed module is tried again
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Updating}));
  Seconds(3.2);
  EXPECT_EQ(Sent(0x49).size(), 3u);
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// "Continue" after a failure closes the overlay and leaves the robot connected and usable with the
// module as it was.
TEST_F(ModuleUpdateTest, ContinueAfterAFailureLeavesTheRobotUsable) {
  auto& o = OpenOverlay([](sim::SimConfig& c) { c.outdatedModules = 0; });
  ASSERT_EQ(o.modules().size(), 1u);
  Tap("Update");
  Seconds(3.2);
  ASSERT_EQ(Statuses(), (std::vector<Status>{Status::Failed}));
  Tap("Finish");  // "Continue"
  EXPECT_FALSE(o.IsShown());
  EXPECT_EQ(Sent(0x49).size(), 1u) << "closing tries nothing again";
  EXPECT_EQ(ZukiPlugin::ConnectionState(), ZukiPlugin::StateConnected);
  const auto before = robot()->Received().size();
  ZukiInterface::SetLed(0, 0, {255, 0, 0});
  Seconds(0.3);
  EXPECT_GT(robot()->Received().size(), before) << "the robot still takes commands";
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

TEST_F(ModuleUpdateTest, AllDoneShowsTheFinishScreen) {
  auto& o = OpenOverlay([](sim::SimConfig& c) { c.failingModules = 0; });
  ASSERT_EQ(o.modules().size(), 1u);
  Tap("Update");
  Seconds(3.2);
  EXPECT_TRUE(o.modules().empty());
  EXPECT_EQ(TextOf(o.view().message), "You are all set!");
  EXPECT_EQ(TextOf(o.view().finishLabel), "Finish");
  EXPECT_TRUE(o.view().checkmark.Get()->activeSelf());
  Tap("Finish");
  EXPECT_FALSE(o.IsShown());
  // A late report after the user finished starts nothing.
  robot()->SendRaw({0x49, 4, 9, 0, 2, 1});
  Seconds(0.1);
  EXPECT_EQ(Sent(0x49).size(), 1u);
}

// A module that never reports its end fails after the time-out.
TEST_F(ModuleUpdateTest, SilentModuleFailsAfterTheTimeOut) {
  auto& o = OpenOverlay([](sim::SimConfig& c) { c.failingModules = 0; }, 5);
  robot()->Silence(0x49);
  Tap("Update");
  Seconds(4);
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Updating}));
  Seconds(1.5);
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Failed}));
  EXPECT_FALSE(o.updating());
  EXPECT_TRUE(Logged("Module update of address 16 type 1 failed: no answer"));
}

TEST_F(ModuleUpdateTest, LostLinkMidUpdateFailsTheModule) {
  auto& o = OpenOverlay();
  Tap("Update");
  Seconds(1);
  robot()->DropLink(-1);
  Seconds(0.5);
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Failed, Status::NeedsUpdate}));
  EXPECT_FALSE(o.updating());
  EXPECT_EQ(TextOf(o.view().message), "Update Failed");
  Seconds(5);
  EXPECT_EQ(Sent(0x49).size(), 1u);  // nothing more is asked of a robot that is gone
}

// The robot reports its modules whenever it is asked, and the window regaining its focus asks:
// such a report leaves the finish and failed screens until the child taps, rows and all.
struct WaitingScreen {
  const char* name;
  std::uint64_t outdated, failing;
  const char* message;
  const char* button;  // the control the screen waits on
  std::size_t rows;    // a failed row stays while its module is plugged in
};
void PrintTo(const WaitingScreen& screen, std::ostream* out) { *out << screen.name; }
class ModuleReportTest : public ModuleUpdateTest, public ::testing::WithParamInterface<WaitingScreen> {};

TEST_P(ModuleReportTest, AModuleReportLeavesTheScreenThatWaitsForTheChild) {
  const WaitingScreen& c = GetParam();
  auto& o = OpenOverlay([&](sim::SimConfig& config) { config.outdatedModules = c.outdated, config.failingModules = c.failing; });
  ASSERT_EQ(o.modules().size(), 1u);
  Tap("Update");
  ASSERT_TRUE(RunUntil([&] { return !o.updating(); }, 10));
  ASSERT_EQ(TextOf(o.view().message), c.message);
  const auto asked = Sent(0x01).size();
  engine::Scene::SendApplicationFocus(false);
  Frames(1);
  engine::Scene::SendApplicationFocus(true);
  Seconds(0.3);
  ASSERT_GT(Sent(0x01).size(), asked) << "the hub asked the robot for its modules";
  EXPECT_TRUE(o.IsShown()) << "the screen waits for the child";
  EXPECT_EQ(TextOf(o.view().message), c.message);
  ASSERT_NE(Find(c.button), nullptr);
  EXPECT_TRUE(Find(c.button)->activeInHierarchy());
  EXPECT_EQ(o.modules().size(), c.rows);
  Tap("Finish");  // "Finish", or "Continue" after a failure
  EXPECT_FALSE(o.IsShown());
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ModuleReportTest,
                         ::testing::Values(WaitingScreen{"finished", 1u << 0, 0, "You are all set!", "Finish", 0},
                                           WaitingScreen{"failed", 0, 1u << 6, "Update Failed", "Retry", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A module unplugged during its update sends no end: the next goes on at once, and with none left
// the overlay closes and waits for nothing.
TEST_F(ModuleUpdateTest, AModuleUnpluggedDuringItsUpdateHandsOnToTheNext) {
  auto& o = OpenOverlay([](sim::SimConfig& c) { c.outdatedModules = (1u << 0) | (1u << 6), c.failingModules = 0; });
  ASSERT_EQ(o.modules().size(), 2u);
  Tap("Update");
  Seconds(1);
  ASSERT_EQ(Statuses(), (std::vector<Status>{Status::Updating, Status::NeedsUpdate}));
  const std::uint64_t plugged = testsupport::QuickRobot(3).modules;
  robot()->SetModules(plugged & ~std::uint64_t{1u << 0});
  Seconds(0.3);
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Updating})) << "the next module updates without waiting for a time-out";
  EXPECT_EQ(Sent(0x49).size(), 2u);
  EXPECT_EQ(TextOf(o.view().message), "Updating...");
  robot()->SetModules(plugged & ~std::uint64_t{(1u << 0) | (1u << 6)});
  Seconds(0.3);
  EXPECT_FALSE(o.IsShown());
  EXPECT_FALSE(o.updating());
  Seconds(35);
  EXPECT_FALSE(o.IsShown()) << "no time-out brings back a finish screen for modules that left";
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// The reports' rules: one row per address and type; 17 modules may update, 18 may not, and the
// text names the same limit.
TEST_F(ModuleUpdateTest, RowsAndTheModuleLimit) {
  auto& o = OpenOverlay([](sim::SimConfig& c) { c.outdatedModules = 0, c.failingModules = 0; });
  EXPECT_FALSE(o.IsShown());
  robot()->SendRaw({0x49, 4, 7, 0, 0, 1});
  robot()->SendRaw({0x49, 4, 7, 0, 0, 1});  // the same module again
  robot()->SendRaw({0x49, 4, 7, 1, 0, 2});  // another type at the same address
  robot()->SendRaw({0x49, 4, 9, 1, 2, 1});  // the end of a module not listed
  Seconds(0.2);
  EXPECT_EQ(o.modules().size(), 2u);
  ASSERT_TRUE(o.IsShown());

  auto mask = [](int count) {
    std::uint64_t m = 0;
    for (int bit = 0; count > 0; ++bit)
      if (bit != 15) m |= std::uint64_t{1} << bit, --count;
    return m;
  };
  struct Case {
    int modules;
    bool enabled;
  } cases[] = {{17, true}, {18, false}, {17, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modules);
    robot()->SetModules(mask(c.modules) | 1u);
    Seconds(0.2);
    EXPECT_EQ(::Module::NumberAvailableModules(), c.modules);
    EXPECT_EQ(Interactable(o.view().update), c.enabled);
    EXPECT_EQ(o.view().message2.Get()->gameObject()->activeSelf(), !c.enabled);
  }
  robot()->SetModules(mask(18));
  Seconds(0.2);
  EXPECT_EQ(TextOf(o.view().message2), "Not more than 17 modules must be connected to proceed with an update.\nDisconnect some modules to continue...");
  robot()->SetModules(0);  // every listed module unplugged
  Seconds(0.2);
  EXPECT_TRUE(o.modules().empty());
  EXPECT_FALSE(o.IsShown());
}

using testsupport::Look;
class ModuleUpdateLook : public testsupport::LookTest<ModuleUpdateTest> {
protected:
  void Check(const std::string& name) {
    SCOPED_TRACE(name);
    Frames(2);
    EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
    Screenshot("module-update-" + name + "-" + LanguageTag());
  }
  static engine::Rect Box(const engine::GameObject* o) {
    const auto c = o->rectTransform<engine::RectTransform>()->GetWorldCorners();
    return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  }
  // The list's first row lies whole inside the list's view, however little room the card leaves it.
  static void ExpectAWholeRow(firmware::FirmwareUpdateModule& o) {
    ASSERT_FALSE(o.modules().empty());
    const engine::Rect list = Box(o.view().canvas.Get()->FindDeep("Modules"));
    const engine::Rect row = Box(o.modules().front().item.Get()->gameObject());
    EXPECT_GE(row.y, list.y - 0.5f) << "the first module's row is cut at the list's foot";
    EXPECT_LE(row.y + row.height, list.y + list.height + 0.5f) << "the first module's row is cut at the list's head";
  }
};

// Three modules behind, one of them failing, played as the child does: the list shows a whole row
// however short the card, takes the room the hidden controls leave while they update, the failed
// one shows its red cross, and the child tries again and then goes on with the robot.
TEST_P(ModuleUpdateLook, AFailureMidwayIsToldAndCanBeTriedAgainOrLeft) {
  auto& o = OpenOverlay([](sim::SimConfig& c) {
    c.modules |= Module::BitmaskForType(ModuleType::LedRgb, 0) | Module::BitmaskForType(ModuleType::LedMatrix, 0);
    c.outdatedModules |= Module::BitmaskForType(ModuleType::LedMatrix, 0);
    c.failingModules = Module::BitmaskForType(ModuleType::LedRgb, 0);
  });
  ASSERT_EQ(o.modules().size(), 3u);
  Check("ready");
  ExpectAWholeRow(o);
  Tap("Update");
  Seconds(0.5);
  ASSERT_TRUE(o.updating());
  EXPECT_FALSE(o.view().buttons.Get()->activeSelf()) << "no empty row of controls while the modules update";
  const engine::Rect card = Box(o.view().canvas.Get()->FindDeep("Card"));
  const engine::Rect list = Box(o.view().canvas.Get()->FindDeep("Modules"));
  EXPECT_LE(list.y - card.y, (kit::Size::PadMm + 1) / 25.4f * engine::Screen::dpi()) << "the list reaches the card's foot";
  Check("updating");
  ASSERT_TRUE(RunUntil([&] { return !o.updating(); }, 15));
  ASSERT_EQ(Statuses(), (std::vector<Status>{Status::Failed}));
  const engine::Image* icon = o.modules().front().item.Get()->view().statusImage.Get();
  EXPECT_EQ(icon->color(), (engine::Color{1, 1, 1, 1})) << "the cross in its own red and white";
  ASSERT_NE(Find("Retry"), nullptr);
  EXPECT_FALSE(Box(Find("Retry")).Overlaps(Box(Find("Finish")))) << "try again and continue side by side";
  Check("failed");
  ExpectAWholeRow(o);
  Tap("Retry");
  EXPECT_EQ(Statuses(), (std::vector<Status>{Status::Updating}));
  ASSERT_TRUE(RunUntil([&] { return !o.updating(); }, 10));
  Tap("Finish");  // "Continue": the robot as it is
  EXPECT_FALSE(o.IsShown());
  EXPECT_EQ(ZukiPlugin::ConnectionState(), ZukiPlugin::StateConnected);
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// Every module up to date: the finish screen shows no list (its rows are gone), only the words,
// a large checkmark in the middle of the card between them and the button, and the button.
TEST_P(ModuleUpdateLook, TheFinishScreenCentresItsCheckmarkWithoutAList) {
  auto& o = OpenOverlay([](sim::SimConfig& c) {
    c.modules |= Module::BitmaskForType(ModuleType::LedMatrix, 0);
    c.outdatedModules |= Module::BitmaskForType(ModuleType::LedMatrix, 0);
    c.failingModules = 0;
  });
  ASSERT_EQ(o.modules().size(), 2u);
  Tap("Update");
  ASSERT_TRUE(RunUntil([&] { return !o.updating(); }, 15));
  ASSERT_EQ(TextOf(o.view().message), std::string(LanguageTag()) == "de" ? "Alles fertig!" : "You are all set!");
  Check("finished");
  EXPECT_FALSE(o.view().canvas.Get()->FindDeep("Modules")->activeInHierarchy()) << "no empty list";
  const engine::GameObject* check = o.view().checkmark.Get()->FindDeep("Check");
  ASSERT_NE(check, nullptr);
  ASSERT_TRUE(check->activeInHierarchy());
  const float mm = engine::Screen::dpi() / 25.4f;
  const engine::Rect card = Box(o.view().canvas.Get()->FindDeep("Card"));
  const engine::Rect mark = Box(check);
  const engine::Rect title = Box(o.view().message.Get()->gameObject());
  const engine::Rect button = Box(Find("Finish"));
  EXPECT_GE(mark.height, 12 * mm) << "a checkmark the child sees at a glance";
  EXPECT_NEAR(mark.x + mark.width / 2, card.x + card.width / 2, 1 * mm) << "centred across the card";
  // y up: the title above the mark, the button below it, the mark midway between them.
  EXPECT_LE(mark.y + mark.height, title.y + 0.5f);
  EXPECT_GE(mark.y, button.y + button.height - 0.5f);
  EXPECT_NEAR(mark.y + mark.height / 2, (title.y + button.y + button.height) / 2, 1 * mm) << "centred between the words and the button";
}

INSTANTIATE_TEST_SUITE_P(Looks, ModuleUpdateLook, ::testing::ValuesIn(testsupport::kLooks), testsupport::LookName);

}  // namespace
