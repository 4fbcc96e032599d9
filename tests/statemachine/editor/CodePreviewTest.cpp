// A saved program's preview as the child sees it on its card: the picture holds the whole program
// (the start flag above the start state included) with a margin, and the card shows it with its
// proportions, so that a one-state program is a round state and not an ellipse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/ImageCodec.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "handover/Handover.h"
#include "projects/Card.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/editor/ProjectCode.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class CodePreviewTest : public codetest::CodeScreenFixture {
protected:
  // The box of the picture's drawn pixels (those that differ from the workspace's colour in its
  // corner): left, top, right, bottom (exclusive).
  struct Box {
    int x0, y0, x1, y1;
  };
  static Box Drawn(const engine::Bitmap& picture) {
    const engine::Color32 ground = picture.At(0, 0);
    Box b{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const engine::Color32 c = picture.At(x, y);
        if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 40)
          b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
      }
    return b;
  }
  // Saves what is on the screen with Back and returns to the card of the new program.
  std::optional<engine::Bitmap> SaveAndLoadPreview() {
    Tap("Back");
    Frames(3);
    auto saved = ProjectCode::Load();
    EXPECT_EQ(saved.size(), 1u);
    if (saved.empty()) return std::nullopt;
    return engine::ImageCodec::Load(saved[0].path + ".png");
  }
};

TEST_P(CodePreviewTest, AOneStateProgramIsWholeAndRoundInItsPreviewAndOnItsCard) {
  Connect();
  handover::hubPage = handover::kCodeProjectsPage;
  Open("vu_doziv");
  Tap("NewProject");
  Frames(3);
  ASSERT_NE(Workspace(), nullptr);
  DragFromDock(Dock::Movement, "Dock action motor", At(0.6f, 0.75f));
  ASSERT_EQ(States().size(), 1u);
  Seconds(0.3);
  auto picture = SaveAndLoadPreview();
  ASSERT_TRUE(picture);
  const Box drawn = Drawn(*picture);
  ASSERT_LT(drawn.x0, drawn.x1) << "the preview shows nothing";
  // One state with its flag on top: about as wide as it is high, and centred.
  EXPECT_NEAR(static_cast<float>(drawn.x1 - drawn.x0) / static_cast<float>(drawn.y1 - drawn.y0), 0.9f, 0.2f);
  // Nothing touches the picture's edges: the flag on top is whole, and there is a margin all round.
  const int margin = std::max(2, picture->width / 40);
  EXPECT_GE(drawn.x0, margin);
  EXPECT_GE(drawn.y0, margin) << "the start flag is cut at the top";
  EXPECT_LE(drawn.x1, picture->width - margin);
  EXPECT_LE(drawn.y1, picture->height - margin);
  EXPECT_NEAR(drawn.y0, picture->height - drawn.y1, picture->height / 16) << "the program sits in the middle";
  EXPECT_NEAR(drawn.x0, picture->width - drawn.x1, picture->width / 16);

  // The card shows the picture in its own proportions.
  Seconds(1.0);  // decoded off the main thread and grown in
  auto* card = engine::Scene::FindObjectOfType<Zukiworks::Orrery::Card>();
  ASSERT_NE(card, nullptr);
  engine::RawImage* preview = card->view().preview.Get();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->gameObject()->activeInHierarchy());
  const engine::Rect shown = preview->rectTransform()->rect();
  ASSERT_GT(shown.height, 0);
  EXPECT_NEAR(shown.width / shown.height, static_cast<float>(picture->width) / static_cast<float>(picture->height), 0.03f)
      << "the card stretches the preview";
  const engine::Rect face = preview->gameObject()->parent()->rectTransform<engine::RectTransform>()->rect();
  EXPECT_LE(shown.width, face.width + 0.5f);
  EXPECT_LE(shown.height, face.height + 0.5f);
  Screenshot("code-preview-card");
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodePreviewTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
