// The editor's session: each code screen keeps its own tool and changed flag, a tool change is
// announced once, the tool surfaces that show are the session's own screen's, and its parts (the
// run, the connect stroke, the state ids) are its own, made once.
#include <gtest/gtest.h>

#include <vector>

#include "editor/Parts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/CodeRun.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/Erasable.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/editor/StateTools.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TransitionCreator.h"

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

// Two screens, each with its content and its states bound to its session: a member taken out of
// a loop lands on its own screen's content, and each session's arrows are its own screen's, even
// where the other screen's content comes first in the scene.
TEST(CodeSession, EachScreenKeepsItsOwnContentAndArrows) {
  struct Bound {
    Screen screen;
    engine::GameObject* content;
    StateContainer* states;
    explicit Bound(const char* name)
        : screen(name),
          content(engine::GameObject::CreateWith<engine::RectTransform>("Content", screen.root)),
          states(engine::GameObject::CreateWith<engine::RectTransform>("States", content)->AddComponent<StateContainer>()) {
      content->SetTag("Content");
      screen.session->BindContent(content, states);
    }
  };
  Bound a("A"), b("B");
  for (Bound* s : {&a, &b}) {
    SCOPED_TRACE(s->screen.root->name());
    State* loop = CodeTiles::MakeLoop(s->states->container(), {0, 0, 0}, 2);
    auto* inside = loop->GetComponent<LoopStateContainer>();
    State* member = CodeTiles::MakeState(inside->container(), {0, 0, 0});
    inside->PinState(member);
    ASSERT_EQ(member->gameObject()->parent(), inside->container());
    inside->UnpinState(member);
    EXPECT_EQ(member->gameObject()->parent(), s->content) << "out of the loop onto its own screen's content";
    EXPECT_EQ(CodeSession::StatesOf(member), s->states);
  }
  State* from = CodeTiles::MakeState(b.states->container(), {0, 0, 0});
  State* to = CodeTiles::MakeState(b.states->container(), {300, 0, 0});
  Transition* first = CodeTiles::MakeArrow(b.states->container(), from, to, false);
  Transition* back = CodeTiles::MakeArrow(b.states->container(), to, from, false);
  EXPECT_EQ(b.screen.session->arrows(), (std::vector<Transition*>{first, back})) << "in the order they were made";
  EXPECT_TRUE(a.screen.session->arrows().empty());
}

namespace {
// A part that writes its name into a shared list when it goes.
std::vector<int>* goneLog = nullptr;
template <int N>
struct Logged {
  ~Logged() {
    if (goneLog) goneLog->push_back(N);
  }
};
}  // namespace

TEST(CodeSession, KeepsOneRunOneStrokeAndOneSetOfIdsPerScreen) {
  Screen a("A"), b("B");
  EXPECT_EQ(&a.session->run(), &a.session->run()) << "the run is made once and kept";
  EXPECT_NE(&a.session->run(), &b.session->run()) << "each screen has a run of its own";
  EXPECT_EQ(&a.session->connect(), &a.session->connect());
  EXPECT_NE(&a.session->connect(), &b.session->connect());
  EXPECT_NE(&a.session->stateIds(), &b.session->stateIds());
  EXPECT_EQ(a.state->GetComponent<StatePlugin>()->Id(), b.state->GetComponent<StatePlugin>()->Id())
      << "each screen numbers its states from its own ids";
}

TEST(CodeSession, PartsGoWithTheirOwnerTheLastMadeFirst) {
  std::vector<int> gone;
  goneLog = &gone;
  {
    editor::Parts parts;
    parts.Get<Logged<1>>();
    parts.Get<Logged<2>>();
    parts.Get<Logged<1>>();  // the one already made
    parts.Get<Logged<3>>();
    EXPECT_EQ(parts.size(), 3u);
    EXPECT_TRUE(gone.empty());
  }
  goneLog = nullptr;
  EXPECT_EQ(gone, (std::vector<int>{3, 2, 1}));
}
