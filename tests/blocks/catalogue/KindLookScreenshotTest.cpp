// Every block kind as the child sees it, laid out on a canvas in both layout styles: shapes in
// the family colours, parts side by side in their rows, arms around their inner stacks.
#include <gtest/gtest.h>

#include <algorithm>

#include "blocks/catalogue/BlockKinds.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/machine/Variable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LayoutStyle.h"
#include "support/ScreenTest.h"
#include "ui/kit/Screen.h"
#include "ui/localization/Vocabulary.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::RectTransform;

engine::Ref<GameObject> content;
ScratchMachine::VariableMap variables;
ScratchFunctionTable functions;

// Columns of blocks from the top left; a loop and an if-else hold a block to show their arms.
void BuildCatalogue() {
  GameObject* canvas = kit::ScreenCanvas({.name = "Catalogue"});
  GameObject* back = GameObject::CreateWith<RectTransform>("Back", canvas);
  back->rectTransform<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  back->AddComponent<engine::Image>()->SetColor({0.95f, 0.96f, 0.98f, 1});
  GameObject* c = GameObject::CreateWith<RectTransform>("Content", canvas);
  c->SetTag("Content");
  auto* rect = c->rectTransform<RectTransform>();
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  constexpr float scale = 0.5f;
  rect->SetLocalScale({scale, scale, 1});
  // Columns no taller than a phone's canvas shows (720 units).
  constexpr float columnHeight = 1340;
  content = c->ref();
  variables.Clear();
  variables.Set("speed", 1.0f);
  functions.clear();
  functions.push_back({"hop", {{"label", "hop"}, {"number", "height"}}});
  ScratchFactory& f = ScratchFactory::Of(*c);
  f.parent = c;
  f.globalVariables = &variables;
  f.functions = &functions;
  float x = 20, y = -20, columnWidth = 0;
  auto place = [&](ScratchElement* e) {
    auto* r = e->gameObject()->rectTransform<RectTransform>();
    float h = r->rect().height;
    if (auto* b = dynamic_cast<ScratchBlock*>(e)) h = b->Height();
    if (y - h < -columnHeight) {
      x += columnWidth + 40;
      y = -20;
      columnWidth = 0;
    }
    const bool reporter = dynamic_cast<ScratchVariable*>(e) != nullptr;
    // Reporters are centred on their position.
    e->transform().SetLocalPosition({x + (reporter ? r->rect().width / 2 : 0), y - (reporter ? h / 2 : 0), 0});
    columnWidth = std::max(columnWidth, r->rect().width);
    y -= h + 16;
  };
  std::vector<std::string> kinds;
  for (const BlockKindEntry& k : BlockKinds::All()) kinds.emplace_back(k.name);
  for (const char* extra : {"variable speed", "function definition hop", "function call hop", "local number height"})
    kinds.emplace_back(extra);
  for (const std::string& kind : kinds) {
    ScratchElement* e = f.Create(kind);
    if (!e) continue;
    if (auto* b = dynamic_cast<ScratchBlock*>(e); b && b->connectors.size() > 1) {
      for (std::size_t i = 1; i < b->connectors.size(); ++i)
        b->connectors[i]->Connect(static_cast<ScratchBlock*>(f.Create("wait")));
    }
    place(e);
  }
}

class KindLook : public testsupport::ScreenStyleTest {
protected:
  KindLook() : ScreenStyleTest([] { engine::Scene::RegisterScreen("block_catalogue", BuildCatalogue); }) {}
};

TEST_P(KindLook, EveryKindOnOneCanvas) {
  Zukiworks::Localization::Vocabulary::Instance();  // awake before the screen's blocks are made, as in the app
  Open("block_catalogue");
  Frames(2);
  const auto blocks = content.Get()->GetComponentsInChildren<ScratchElement>(true);
  EXPECT_GT(blocks.size(), 55u);
  for (ScratchBlock* b : content.Get()->GetComponentsInChildren<ScratchBlock>(true)) {
    SCOPED_TRACE(b->gameObject()->name());
    EXPECT_GE(b->gameObject()->rectTransform<RectTransform>()->rect().width, 96) << "as wide as its parts";
  }
  EXPECT_TRUE(Screenshot("block-kinds"));
}

INSTANTIATE_TEST_SUITE_P(Styles, KindLook, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
}  // namespace blocks_test
