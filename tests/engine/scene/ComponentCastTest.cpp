// Remembered casts answer as dynamic_cast does: for every concrete type, first and later, through
// interfaces whose part lies elsewhere in the object, and from several threads at once.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"

namespace engine {
namespace {

struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
struct Other {
  virtual ~Other() = default;
  double padding[3] = {};
};
struct Plain : Component {};
struct Hearing : Component, Listener {};
struct HearingLater : Component, Other, Listener {};  // its listener part further in
struct HearingMore : Hearing {};

TEST(ComponentCast, AnswersAsDynamicCastForEveryTypeAgainAndAgain) {
  std::vector<std::unique_ptr<Component>> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back(std::make_unique<Plain>());
    parts.push_back(std::make_unique<Hearing>());
    parts.push_back(std::make_unique<HearingLater>());
    parts.push_back(std::make_unique<HearingMore>());
  }
  for (int round = 0; round < 3; ++round)
    for (const auto& p : parts) {
      EXPECT_EQ(ComponentCast<Listener>(p.get()), dynamic_cast<Listener*>(p.get()));
      EXPECT_EQ(ComponentCast<Hearing>(p.get()), dynamic_cast<Hearing*>(p.get()));
      EXPECT_EQ(ComponentCast<const Other>(static_cast<const Component*>(p.get())), dynamic_cast<const Other*>(p.get()));
    }
  EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(nullptr)), nullptr);
  // Cast from another part of the same object: its own distance to the T part.
  for (const auto& p : parts)
    if (auto* other = dynamic_cast<Other*>(p.get())) {
      EXPECT_EQ(ComponentCast<Listener>(other), dynamic_cast<Listener*>(other));
      EXPECT_EQ(ComponentCast<Listener>(p.get()), dynamic_cast<Listener*>(p.get()));
    }
}

TEST(ComponentCast, ThreadsAskingAtOnceGetTheSameAnswers) {
  std::vector<std::unique_ptr<Component>> parts;
  for (int i = 0; i < 50; ++i) {
    parts.push_back(std::make_unique<HearingLater>());
    parts.push_back(std::make_unique<Plain>());
  }
  auto ask = [&parts](int& wrong) {
    for (int round = 0; round < 200; ++round)
      for (const auto& p : parts) wrong += ComponentCast<Other>(p.get()) != dynamic_cast<Other*>(p.get());
  };
  std::vector<int> wrong(4, 0);
  {
    std::vector<std::jthread> threads;
    for (int& w : wrong) threads.emplace_back(ask, std::ref(w));
  }
  for (int w : wrong) EXPECT_EQ(w, 0);
}

}  // namespace
}  // namespace engine
