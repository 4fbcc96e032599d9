// The pool's places never overlap, for every size (those cut from a region, those at a class's
// edges, those the heap gives), while places are given back and taken again in any order; and
// objects of a scene built, torn down and built again keep what they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using detail::ObjectPool;

struct Place {
  unsigned char* at;
  std::size_t bytes;
  unsigned char mark;
};

bool Holds(const Place& p) {
  return std::all_of(p.at, p.at + p.bytes, [&](unsigned char b) { return b == p.mark; });
}

TEST(ObjectPool, PlacesOfEverySizeStayApartWhileGivenBackAndTakenAgain) {
  // Sizes at each edge: the grain, a class's end and the next one's start, the largest pooled, heap-given.
  const std::size_t sizes[] = {1,   8,    15,   16,   17,   31,   32,   33,  200, 256,
                               257, 1008, 1009, 1023, 1024, 1025, 4096, 100000};
  std::vector<Place> live;
  std::uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  unsigned char mark = 0;
  auto take = [&](std::size_t bytes) {
    auto* at = static_cast<unsigned char*>(ObjectPool::Take(bytes));
    ASSERT_NE(at, nullptr);
    ++mark;
    std::memset(at, mark, bytes);
    live.push_back({at, bytes, mark});
  };
  // Enough to need more than one region, and rounds that give back a random half and take again.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int i = 0; i < 6000; ++i) take(sizes[next() % std::size(sizes)]);
    for (const Place& p : live) ASSERT_TRUE(Holds(p)) << p.bytes << " bytes overwritten";
    std::vector<Place> kept;
    for (const Place& p : live) {
      if (next() % 2)
        ObjectPool::Give(p.at, p.bytes);
      else
        kept.push_back(p);
    }
    live = std::move(kept);
  }
  for (const Place& p : live) ObjectPool::Give(p.at, p.bytes);
}

struct Holding : Component {
  explicit Holding(int v) : value(v), text("component number " + std::to_string(v)) {}
  int value;
  std::string text;
};

TEST(ObjectPool, AScenesObjectsKeepWhatTheyHoldWhenBuiltAgainInTheFreedPlaces) {
  for (int build = 0; build < 3; ++build) {
    SCOPED_TRACE("build " + std::to_string(build));
    GameObject* root = GameObject::Create("root");
    std::vector<Holding*> parts;
    GameObject* parent = root;
    for (int i = 0; i < 500; ++i) {
      GameObject* o = GameObject::Create("o" + std::to_string(i), i % 3 ? parent : root);
      parts.push_back(o->AddComponent<Holding>(i + build * 1000));
      if (i % 2) parts.push_back(o->AddComponent<Holding>(-i));
      parent = o;
    }
    for (Holding* h : parts) ASSERT_EQ(h->text, "component number " + std::to_string(h->value));
    Scene::Reset();
  }
}

}  // namespace
}  // namespace engine
