// Children keep their order however they are taken out and put back: children are drawn, laid
// out and saved in that order. Each pattern moves children between two parents (and the scene's
// roots) step by step, and every list is compared with a plain model after each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SceneFixture.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

Names ChildNames(const GameObject* o) {
  Names out;
  for (int i = 0; i < o->childCount(); ++i) out.push_back(o->child(i)->name());
  return out;
}

Names RootNames() {
  Names out;
  for (GameObject* r : Scene::screenRoots()) out.push_back(r->name());
  return out;
}

// Where a step takes a child from (an index into its list) and where it puts it.
enum class To { OtherParent, BackOfItsOwn, SiblingIndex, Roots };
struct Step {
  int list;  // 0 or 1: which parent's children the step takes from
  int at;    // index taken; negative counts from the back
  To to;
  int index = 0;  // for SiblingIndex
};
struct Pattern {
  const char* name;
  int children;  // under each parent at the start
  std::vector<Step> steps;
};

std::vector<Step> Repeat(int times, Step step) { return std::vector<Step>(static_cast<std::size_t>(times), step); }
std::vector<Step> Join(std::vector<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class ChildOrderTest : public enginetest::SceneTest, public ::testing::WithParamInterface<Pattern> {};

TEST_P(ChildOrderTest, EveryListKeepsItsOrder) {
  const Pattern& pattern = GetParam();
  GameObject* parents[2] = {GameObject::Create("p0"), GameObject::Create("p1")};
  Names model[2];
  Names roots = {"p0", "p1"};
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < pattern.children; ++i) {
      const std::string name = std::to_string(p) + "." + std::to_string(i);
      GameObject::Create(name, parents[p]);
      model[p].push_back(name);
    }

  for (std::size_t s = 0; s < pattern.steps.size(); ++s) {
    const Step& step = pattern.steps[s];
    SCOPED_TRACE("step " + std::to_string(s));
    GameObject* from = parents[step.list];
    Names& list = model[step.list];
    if (list.empty()) continue;
    const int n = static_cast<int>(list.size());
    const int at = std::clamp(step.at < 0 ? n + step.at : step.at, 0, n - 1);
    GameObject* moved = from->child(at);
    ASSERT_EQ(moved->name(), list[static_cast<std::size_t>(at)]);
    const std::string name = list[static_cast<std::size_t>(at)];
    switch (step.to) {
      case To::OtherParent:
        list.erase(list.begin() + at);
        moved->SetParent(parents[1 - step.list], false);
        model[1 - step.list].push_back(name);
        break;
      case To::BackOfItsOwn:
        // Out to the roots and straight back: it ends last among its siblings.
        list.erase(list.begin() + at);
        moved->SetParent(nullptr, false);
        moved->SetParent(from, false);
        list.push_back(name);
        break;
      case To::SiblingIndex: {
        list.erase(list.begin() + at);
        const int index = std::clamp(step.index, 0, n - 1);
        moved->SetSiblingIndex(step.index);
        list.insert(list.begin() + index, name);
        break;
      }
      case To::Roots:
        list.erase(list.begin() + at);
        moved->SetParent(nullptr, false);
        roots.push_back(name);
        break;
    }
    for (int p = 0; p < 2; ++p) {
      ASSERT_EQ(ChildNames(parents[p]), model[p]) << "under p" << p;
      for (int i = 0; i < parents[p]->childCount(); ++i) ASSERT_EQ(parents[p]->child(i)->siblingIndex(), i);
    }
    ASSERT_EQ(RootNames(), roots);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ChildOrderTest,
    ::testing::Values(
        // A loader joining a stack block by block: always the first (or second) child.
        Pattern{"FrontToOther", 40, Repeat(40, {0, 0, To::OtherParent})},
        Pattern{"SecondToOther", 40, Repeat(39, {0, 1, To::OtherParent})},
        Pattern{"BackToOther", 40, Repeat(40, {0, -1, To::OtherParent})},
        Pattern{"MiddleToOther", 40, Repeat(40, {0, 20, To::OtherParent})},
        // Front out, back in, many rounds: the list stays the same length throughout.
        Pattern{"FrontToItsBack", 12, Repeat(100, {0, 0, To::BackOfItsOwn})},
        Pattern{"FrontAndBackInTurn", 30,
                Join({Repeat(10, {0, 0, To::OtherParent}), Repeat(10, {1, -1, To::OtherParent}),
                      Repeat(10, {0, 1, To::Roots}), Repeat(20, {1, 0, To::OtherParent})})},
        // Reordering after children were taken from the front.
        Pattern{"ReorderAfterFrontTaken", 20,
                Join({Repeat(8, {0, 0, To::OtherParent}),
                      {{0, 0, To::SiblingIndex, 99}, {0, -1, To::SiblingIndex, 0}, {0, 3, To::SiblingIndex, 1},
                       {0, 1, To::SiblingIndex, 5}},
                      Repeat(12, {0, 0, To::OtherParent})})},
        // Lists emptied and filled again.
        Pattern{"EmptiedAndRefilled", 5,
                Join({Repeat(5, {0, 0, To::OtherParent}), Repeat(10, {1, 0, To::OtherParent}),
                      Repeat(10, {0, 0, To::OtherParent})})}),
    [](const ::testing::TestParamInfo<Pattern>& info) { return std::string(info.param.name); });

}  // namespace
