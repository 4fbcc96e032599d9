/*
 * Checks when tweens apply values, how keys replace or cancel them, what ends them without
 * completion, and the easing curves they use. The fixture's definition records reported values and
 * counts completions; tests start tweens on it or on an object's transform, then step frames and
 * compare. The order within a frame matters: component updates come first, then the tween phase,
 * then the destroy point.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/routine/Tween.h"

using namespace engine;

namespace {

class TweenTest : public enginetest::SceneTest {
public:
  GameObject* obj = nullptr;
  std::vector<float> values;
  int completions = 0;
  void SetUp() override {
    SceneTest::SetUp();
    obj = GameObject::Create("obj");
  }
  // Linear easing keeps expected values easy to work out; the default empty key leaves the tween
  // unkeyed, so nothing replaces it.
  TweenDef Def(double duration = 0.25, TweenKey key = {}) {
    return {.duration = duration,
            .ease = Ease::Linear,
            .key = key,
            .onUpdate = [this](float v) { values.push_back(v); },
            .onComplete = [this] { ++completions; }};
  }
};

TEST_F(TweenTest, AppliesStartAtOnceMovesFromNextFrameAndEndsExactly) {
  Tweens::Value(Def(4 * testsupport::kFrameSeconds), 0.1f, 0.7f);
  EXPECT_EQ(values, (std::vector<float>{0.1f}));
  Scene::RunUpdate();  // no tween phase yet
  Frame();             // the creating frame's phase is skipped only for tweens made in it
  ASSERT_EQ(values.size(), 2u);
  // One of four frames is done: 0.1 + 0.6 / 4 = 0.25.
  EXPECT_NEAR(values[1], 0.25f, 1e-6f);
  Frame(3);
  // Compared without tolerance, since interpolating up to the end could be off by a rounding
  // error.
  EXPECT_EQ(values.back(), 0.7f);  // exactly the end
  EXPECT_EQ(completions, 1);
  Frame();
  // The start and four steps make five; the extra frame must add none.
  EXPECT_EQ(values.size(), 5u);
}

TEST_F(TweenTest, MadeInAFrameFirstMovesInTheNext) {
  struct Maker : Component {
    TweenTest* t;
    bool made = false;
    explicit Maker(TweenTest* test) : t(test) {}
    void Update() override {
      // Update runs every frame, so the flag limits this to one tween; a second would add its own
      // start value to the list.
      if (!made) Tweens::Value(t->Def(), 0, 1);
      made = true;
    }
  };
  obj->AddComponent<Maker>(this);
  Frame();
  EXPECT_EQ(values, (std::vector<float>{0}));
  Frame();
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(TweenTest, DelayHoldsEverythingBackAndZeroDurationCompletesAtOnce) {
  TweenDef d = Def(0);
  d.delay = 2 * testsupport::kFrameSeconds;
  Tweens::Value(d, 3, 9);
  EXPECT_TRUE(values.empty());
  Frame();
  EXPECT_TRUE(values.empty());
  Frame();
  // The start value 3 is never reported: once the two-frame delay is over, a zero duration goes
  // straight to the end.
  EXPECT_EQ(values, (std::vector<float>{9}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SameKeyReplacesWithoutCompletion) {
  Tweens::Value(Def(0.25, obj), 0, 1);
  Frame();
  Tweens::Value(Def(0.25, obj), 5, 6);
  Frame(20);
  // Twenty frames outlast the 16 of a 0.25 s tween, so a replaced tween that still ran would have
  // raised this to 2.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(values.back(), 6);
  // Unkeyed tweens are never replaced.
  completions = 0;
  Tweens::Value(Def(), 0, 1);
  Tweens::Value(Def(), 0, 1);
  Frame(20);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CompletionMayStartATweenWithTheSameKey) {
  int chained = 0;
  TweenDef first = Def(testsupport::kFrameSeconds, obj);
  // The new tween takes the key of the one just completing, so clearing away the finished tween
  // must not remove its successor.
  first.onComplete = [&] { Tweens::Value({.duration = testsupport::kFrameSeconds, .key = obj, .onComplete = [&] { ++chained; }}, 0, 1); };
  Tweens::Value(first, 0, 1);
  Frame(3);
  EXPECT_EQ(chained, 1);
}

TEST_F(TweenTest, CancelKeepsValueCompleteJumpsToEnd) {
  Tweens::MoveLocal(obj, {10, 0, 0}, {.duration = 0.5});
  Frame(16);
  float x = obj->transform().localPosition().x;
  // 16 frames are 0.25 s, half the duration, which gives half of 10.
  EXPECT_NEAR(x, 5, 1e-4f);
  Tweens::Cancel(obj);  // the target tween, keyed by (obj, position), goes by object
  Frame(4);
  EXPECT_EQ(obj->transform().localPosition().x, x);

  Tweens::Value(Def(1, obj), 0, 1);
  // Takes effect within the call: the end value and the completion are checked without running a
  // frame.
  Tweens::Complete(obj);
  EXPECT_EQ(values.back(), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, TargetTweensAreKeyedByProperty) {
  Tweens::MoveLocal(obj, {1, 0, 0}, {.duration = 0.25});
  Tweens::Scale(obj, {2, 2, 2}, {.duration = 0.25});
  Tweens::MoveLocal(obj, {0, 4, 0}, {.duration = 0.25});  // replaces the first move only
  Frame(20);
  EXPECT_EQ(obj->transform().localPosition().y, 4);
  // The first move was replaced before any frame ran, so x never left 0.
  EXPECT_EQ(obj->transform().localPosition().x, 0);
  EXPECT_EQ(obj->transform().localScale().x, 2);
}

TEST_F(TweenTest, EndsSilentlyWhenKeyTargetOrTouchedObjectIsDestroyed) {
  GameObject* other = GameObject::Create("other");
  GameObject* touched = GameObject::Create("touched");
  Tweens::Value(Def(1, other), 0, 1);
  TweenDef d = Def();
  // This tween has no key and no target, so the touched object is its only tie to the scene.
  d.touches = {touched->ref()};
  Tweens::Value(d, 0, 1);
  Tweens::Scale(obj, {3, 3, 3}, {.duration = 1, .onComplete = [&] { ++completions; }});
  Destroy(other);
  Destroy(touched);
  Destroy(obj);
  Frame();  // they still step in this frame: the destroy point comes after the tweens
  // Drops the start values and the last step, so that only later updates would show.
  values.clear();
  // 80 frames are 1.25 s, longer than the longest tween here, so a survivor would have completed.
  Frame(80);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, KeepsRunningOnInactiveObjects) {
  obj->SetActive(false);
  Tweens::Scale(obj, {2, 2, 2}, {.duration = 0.25});
  Frame(20);
  EXPECT_EQ(obj->transform().localScale().x, 2);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The cast relies on the curves being numbered from 0 without gaps.
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(i);
    auto e = static_cast<Ease>(i);
    EXPECT_EQ(Evaluate(e, 0), 0);
    EXPECT_EQ(Evaluate(e, 1), 1);
    // Inputs outside 0 to 1 are held to the nearer end.
    EXPECT_EQ(Evaluate(e, -1), 0);
    EXPECT_EQ(Evaluate(e, 2), 1);
  }
}

TEST(Ease, FormulasOfTheCommonCurves) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The in-out curves are sampled in both halves, as each has its own formula: QuadInOut gives 2 ×
  // 0.25² = 0.125, then 1 − 2 × 0.25² = 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::QuadIn, 0.5f, 0.25f},      {Ease::QuadOut, 0.5f, 0.75f},
      {Ease::QuadInOut, 0.25f, 0.125f}, {Ease::QuadInOut, 0.75f, 0.875f}, {Ease::CubicIn, 0.5f, 0.125f},
      {Ease::CubicOut, 0.5f, 0.875f},   {Ease::CubicInOut, 0.25f, 0.0625f}, {Ease::CubicInOut, 0.75f, 0.9375f},
      {Ease::SineInOut, 0.5f, 0.5f},    {Ease::BounceOut, 1 / 2.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  EXPECT_GT(Evaluate(Ease::BackOut, 0.6f), 1.0f);  // overshoots
}

}  // namespace
