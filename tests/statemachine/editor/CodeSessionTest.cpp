// The editor's session: each code screen keeps its own tool and changed flag, a tool change is
// announced once, and the tool surfaces that show are the session's own screen's.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/Erasable.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateTools.h"

namespace {

using Tool = CodeSession::Tool;

// A screen root with its session and one state made as the editor makes it.
struct Screen {
  engine::GameObject* root = nullptr;
  CodeSession* session = nullptr;
  State* state = nullptr;

  explicit Screen(const char* name, const CodeTiles::Looks& looks = {}) {
    root = engine::GameObject::CreateWith<engine::RectTransform>(name);
    session = root->AddComponent<CodeSession>();
    session->SetLooks(looks);
    state = CodeTiles::MakeState(root, {0, 0, 0});
  }
  // The state's surfaces of each kind that show.
  int Shown(bool connect) const {
    int n = 0;
    if (connect) {
      for (const ConnectSurface* s : state->gameObject()->GetComponentsInChildren<ConnectSurface>(true)) n += s->gameObject()->activeSelf();
    } else {
      for (const Erasable* s : state->gameObject()->GetComponentsInChildren<Erasable>(true)) n += s->gameObject()->activeSelf();
    }
    return n;
  }
};

}  // namespace

TEST(CodeSession, EachScreenShowsOnlyItsOwnToolsSurfaces) {
  Screen a("A", CodeLooks::TileLooks()), b("B", CodeLooks::TileLooks());
  ASSERT_EQ(a.Shown(true), 0);
  a.session->Choose(Tool::Eraser);
  EXPECT_EQ(a.Shown(false), 1) << "the eraser's overlay on A's state";
  EXPECT_EQ(b.Shown(false), 0) << "B's eraser is not on";
  b.session->Choose(Tool::Connect);
  EXPECT_EQ(b.Shown(true), 1);
  EXPECT_EQ(a.Shown(true), 0);
  EXPECT_EQ(a.session->tool(), Tool::Eraser) << "A keeps its own tool";
  // A state made while a tool is on comes with that tool's surface showing.
  State* late = CodeTiles::MakeState(b.root, {300, 0, 0});
  int lateShown = 0;
  for (const ConnectSurface* s : late->gameObject()->GetComponentsInChildren<ConnectSurface>(true)) lateShown += s->gameObject()->activeSelf();
  EXPECT_EQ(lateShown, 1);
}

TEST(CodeSession, AChangeOfToolIsAnnouncedOnceAndToggleSwitchesOff) {
  Screen s("Screen");
  std::vector<Tool> heard;
  auto sub = s.session->toolChanged().Subscribe([&](Tool t) { heard.push_back(t); });
  s.session->Choose(Tool::Connect);
  s.session->Choose(Tool::Connect);  // no change: no word
  s.session->Toggle(Tool::Loop);     // another tool: it takes over
  s.session->Toggle(Tool::Loop);     // the one on: every tool off
  s.session->Choose(Tool::None);
  EXPECT_EQ(heard, (std::vector<Tool>{Tool::Connect, Tool::Loop, Tool::None}));
}

TEST(CodeSession, AnEditMarksOnlyItsOwnScreenChanged) {
  Screen a("A"), b("B");
  CodeSession::Changed(a.state);
  EXPECT_TRUE(a.session->changed());
  EXPECT_FALSE(b.session->changed());
  a.session->ClearChanged();
  EXPECT_FALSE(a.session->changed());
  // Off every screen there is no session: an edit there marks nothing and no tool is on.
  auto* loose = engine::GameObject::CreateWith<engine::RectTransform>("Loose");
  const auto* part = loose->rectTransform<engine::RectTransform>();
  CodeSession::Changed(part);
  EXPECT_EQ(CodeSession::Of(loose), nullptr);
  EXPECT_EQ(CodeSession::ToolOf(part), Tool::None);
  EXPECT_FALSE(a.session->changed() || b.session->changed());
}
