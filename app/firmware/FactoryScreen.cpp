/*
 * Builds the end-of-line service screen in code: a canvas with a column of three cards, for the
 * test scenario, the motor board and the service commands. Each card is made the same way: widgets
 * first, then handles to them gathered in a View, then the component that takes the View, and last
 * the button bindings, which need the component to exist. The component sits on its card and so
 * shares the card's lifetime.
 */
#include "app/firmware/FactoryScreen.h"

#include "app/firmware/ConfigWindow.h"
#include "app/firmware/FirmwareSettings.h"
#include "app/firmware/NewTestScenario.h"
#include "app/firmware/TestNewBoard.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"

namespace firmware {

namespace {

using engine::GameObject;

// The flexible width lets buttons in one row share the space left over, while the minimum sizes
// keep them large enough to tap.
kit::ButtonView FactoryButton(GameObject* parent, const char* name, const char* key, kit::Role role = kit::Role::Secondary) {
  return kit::Button(parent, {.name = name, .text = kit::Text::Key(key), .role = role,
                              .box = {.minWidthMm = 24, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
}

// Two rows stand for two steps of the test. The battery row is visible from the start; the second
// row, its spinner and its long-test button start hidden, and NewTestScenario receives handles to
// them.
void BuildScenario(GameObject* column) {
  auto* card = kit::Card(column, {.name = "Scenario", .box = kit::Grow()});
  NewTestScenario::View v;
  auto* charging = kit::Group(card, "Battery", {.axis = kit::Axis::Row}, {.heightMm = kit::Size::TapMm});
  kit::Label(charging, {.name = "Hint", .text = kit::Text::Key("firmware.factory.battery"), .box = {.flexibleWidth = 2}});
  auto done = FactoryButton(charging, "BatteryDone", "firmware.next", kit::Role::Main);
  auto* ota = kit::Group(card, "Ota", {.axis = kit::Axis::Row}, {.heightMm = kit::Size::TapMm});
  ota->SetActive(false);
  auto* label = kit::Label(ota, {.name = "OtaLabel", .text = kit::Text::Key("firmware.factory.join"), .box = {.flexibleWidth = 2}});
  auto* spinner = kit::Picture(ota, {.name = "Spinner", .sprite = "spinner", .colour = kit::Palette::Navy(), .box = kit::Fixed(6, 6)});
  spinner->gameObject()->SetActive(false);
  auto settings = FactoryButton(ota, "WiFiSettings", "firmware.open_settings");
  auto longTest = FactoryButton(ota, "LongTest", "firmware.factory.long_test", kit::Role::Main);
  longTest.button->gameObject()->SetActive(false);
  v.chargingScreen = charging->ref();
  v.otaScreen = ota->ref();
  v.spinner = spinner->gameObject()->ref();
  v.batteryButtonDone = done.button->ref<engine::Button>();
  v.longTermTestButton = longTest.button->ref<engine::Button>();
  v.wifiSettingsButton = settings.button->ref<engine::Button>();
  v.otaLabel = label->ref<engine::Text>();
  // The View is moved into the component, so v must not be read after this line.
  auto* scenario = card->AddComponent<NewTestScenario>(std::move(v));
  kit::Bind(done.button->onClick, scenario, &NewTestScenario::GoToOTAScreen);
  kit::Bind(settings.button->onClick, scenario, &NewTestScenario::OpenWiFiSettings);
  kit::Bind(longTest.button->onClick, scenario, &NewTestScenario::StartLongTermTest);
}

// Builds one row per motor, with speed from -100 to 100 and target from 0 to 1000, both in whole
// numbers. Position i in speeds, distances and runs belongs to the same motor, so the three must
// be filled together.
void BuildBoard(GameObject* column) {
  auto* card = kit::Card(column, {.name = "Board", .box = kit::Grow()});
  TestNewBoard::View v;
  // The buttons wait here because they can be bound only after the board component has been
  // created from the finished View.
  std::vector<engine::Button*> runs;
  for (int motor = 0; motor < 2; ++motor) {
    auto* row = kit::Group(card, "Motor" + std::to_string(motor), {.axis = kit::Axis::Row}, {.heightMm = kit::Size::TapMm});
    auto speed = kit::Slider(row, {.name = "Speed", .min = -100, .max = 100, .wholeNumbers = true});
    auto distance = kit::Slider(row, {.name = "Target", .min = 0, .max = 1000, .wholeNumbers = true});
    runs.push_back(FactoryButton(row, "Run", "firmware.factory.run", kit::Role::Main).button);
    v.speeds.push_back(speed.slider->ref<engine::Slider>());
    v.distances.push_back(distance.slider->ref<engine::Slider>());
  }
  auto* board = card->AddComponent<TestNewBoard>(std::move(v));
  // The index is bound as an argument: the button of row Motor1 calls RunMotor(1).
  for (int motor = 0; motor < static_cast<int>(runs.size()); ++motor) kit::Bind(runs[motor]->onClick, board, &TestNewBoard::RunMotor, motor);
}

void BuildConfig(GameObject* column) {
  // The padding is added above and below the tap height, so the buttons keep their full size
  // inside the card.
  auto* card = kit::Card(column, {.name = "Config", .group = {.axis = kit::Axis::Row, .padMm = kit::Size::PadMm},
                                  .box = {.heightMm = kit::Size::TapMm + 2 * kit::Size::PadMm}});
  auto install = FactoryButton(card, "Install", "firmware.install");
  auto mount = FactoryButton(card, "Mount", "firmware.factory.usb");
  auto* usb = kit::Picture(card, {.name = "Usb", .sprite = "dot", .colour = kit::Palette::InkSoft(), .box = kit::Fixed(6, 6)});
  // The panel has no tap-to-hide area here; ConfigWindow checks that handle before using it.
  auto* config = card->AddComponent<ConfigWindow>(ConfigWindow::View{.tapToHide = {}, .usb = usb->ref<engine::Image>()});
  kit::Bind(install.button->onClick, config, &ConfigWindow::UpdateCommand);
  kit::Bind(mount.button->onClick, config, &ConfigWindow::ToggleMountCommand);
}

}  // namespace

void RegisterFactoryScreen() {
  // The widgets are built when the lambda runs, not at registration.
  engine::Scene::RegisterScreen(FactoryScreenName, [] {
    auto* canvas = kit::ScreenCanvas({.name = "Factory"});
    kit::Panel(canvas, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
    auto* column = kit::Group(canvas, "Windows", {.spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm});
    BuildScenario(column);
    BuildBoard(column);
    BuildConfig(column);
  });
}

}  // namespace firmware
