// Pictures of a panel of each family in both layout styles and both languages, with the shared
// tap-size checks.
#include <gmock/gmock.h>

#include "link/Module.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/settings/PanelHost.h"
#include "support/TapTargets.h"

namespace {

using namespace settingstest;

class PanelScreenshotTest : public PanelHostTest {};

// The side is part of the choice because a key can name a kind on both, as "light" does; name
// becomes part of the picture's name, so it must differ for each row.
struct Shot {
  Side side;
  const char* key;
  const char* name;
};
constexpr Shot kShots[] = {
    {Side::Action, "light", "light"},          {Side::Action, "motor", "motor"},
    {Side::Action, "usersound", "usersound"},  {Side::Action, "screen", "matrix"},
    {Side::Trigger, "light", "sensor-light"},  {Side::Trigger, "timer", "timer"},
    {Side::Action, "display", "display-gallery"}, {Side::Action, "turn", "turn"},
    {Side::Action, "displayanimation", "display-animation"}, {Side::Trigger, "clicked", "button"},
    {Side::Trigger, "clock", "clock"},         {Side::Trigger, "limiter", "limiter"},
    {Side::Action, "servo", "servo"},          {Side::Action, "motor angle", "motor-angle"},
    {Side::Action, "sound", "sound"},
};

}  // namespace

TEST_P(PanelScreenshotTest, EachFamilyInBothLanguages) {
  Connect(Module::BitmaskForType(ModuleType::Lightsensor, 0) | Module::BitmaskForType(ModuleType::LedDisplay, 0) |
          Module::BitmaskForType(ModuleType::Accelerometer, 0));
  // A fixed light level keeps the reading in the sensor panel, and so its picture, the same on
  // each run.
  robot()->SetLight(0, 785);
  for (auto language : {Zukiworks::Localization::Language::English, Zukiworks::Localization::Language::German}) {
    SetLanguage(language);
    // Without the suffix the German pictures would take the names of the English ones.
    const std::string suffix = language == Zukiworks::Localization::Language::German ? "-de" : "";
    for (const Shot& shot : kShots) {
      SCOPED_TRACE(shot.name);
      engine::GameObject* tile = MakeTile(shot.side, shot.key);
      // One lit pixel, set before the panel opens, gives the gallery a picture that is not blank.
      if (std::string(shot.key) == "display") tile->GetComponent<DisplayDataHolder>()->matrix()->Set(8, 8, true);
      FieldPanel* panel = OpenPanel(tile);
      ASSERT_NE(panel, nullptr);
      // Longer than the half second between requests for live readings, so an answer can be in the
      // picture.
      Seconds(0.6);
      EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
      Screenshot("settings-" + std::string(shot.name) + suffix);
      Close();
      // The host canvas outlives the loop; without this the tiles would pile up on it.
      engine::Destroy(tile);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, PanelScreenshotTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
