// The workshop page drawn as the window shows it, in both layout styles and both languages: the
// gallery and a detail view, with the screen checks (tap targets, required handles). With
// ROBOKIT_SCREENSHOT_DIR set, the pictures are written there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "WorkshopFixture.h"
#include "support/RequiredHandles.h"
#include "support/TapTargets.h"

namespace apptest {
namespace {

using Zukiworks::Localization::Language;

class WorkshopScreenshot : public WorkshopTest,
                           public ::testing::WithParamInterface<std::tuple<testsupport::LayoutStyle, Language>> {
protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    UseLayout(std::get<0>(GetParam()));
    SetLanguage(std::get<1>(GetParam()));
  }
  std::string Name(const std::string& view) const {
    return "workshop-" + view + (std::get<1>(GetParam()) == Language::German ? "-de" : "-en");
  }
};

TEST_P(WorkshopScreenshot, GalleryAndDetailView) {
  auto& w = OpenGallery(3, 1);  // one motor: the light roller lacks two modules
  Frames(2);
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  ASSERT_TRUE(Screenshot(Name("gallery")).has_value());

  Tap("Build_light_roller");
  Seconds(1.5);
  ASSERT_EQ(w.selected, 0);
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  ASSERT_TRUE(Screenshot(Name("detail")).has_value());
}

INSTANTIATE_TEST_SUITE_P(Styles, WorkshopScreenshot,
                         ::testing::Combine(::testing::ValuesIn(testsupport::kLayoutStyles), ::testing::Values(Language::English, Language::German)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == Language::German ? "German" : "English");
                         });

}  // namespace
}  // namespace apptest
