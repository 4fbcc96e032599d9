/*
 * Exercises a set of independent helpers: event invocation that survives a throwing handler,
 * e-mail validation, prefix comparison, GUID bytes, and lookup in the scene tree. Each test stands
 * alone and pins edge cases as well as the normal result.
 */
#include "link/Extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

TEST(Extensions, SafeInvokeRunsEveryHandlerAndLogsAFailure) {
  engine::Event<int> ev;
  engine::LogCapture log;
  int second = 0;
  // The throwing handler is subscribed before the recording one, so `second` becoming 7 shows that
  // the failure did not cut the round short.
  auto a = ev.Subscribe([](int) { throw std::runtime_error("first failed"); });
  auto b = ev.Subscribe([&](int v) { second = v; });
  Extensions::SafeInvoke(ev, 7);
  EXPECT_EQ(second, 7);
  EXPECT_EQ(log.Count("Exception in SafeInvoke: "), 1);
  engine::Event<> none;
  Extensions::SafeInvoke(none);  // no subscribers: nothing happens
}

TEST(Extensions, IsValidEmail) {
  struct Case {
    const char* text;
    // The table fixes the less obvious rules. A domain needs a dot, may end in one, and its last
    // label may contain a digit but not end in one. Inside quotes a line break passes only when a
    // space follows it. The \x bytes are UTF-8 for ü, so letters beyond ASCII pass on both sides
    // of the @.
    bool valid;
  } cases[] = {
      {"anna.berg@example.com", true},
      {"a@b.cd", true},
      {"ANNA@EXAMPLE.COM", true},
      {"x+tag@mail.example.org.", true},
      {"anna..berg@example.com", false},
      {".anna@example.com", false},
      {"anna@localhost", false},
      {"anna@example.c0m", true},  // digits only inside the final label
      {"anna@example.co1", false},
      {"anna@-example.com", false},
      {"anna@ex-ample.com", true},
      {"anna@1.example.com", true},
      {"\"anna berg\"@example.com", true},
      {"\"a\\\"b\"@example.com", true},
      {"\"a\r\n b\"@example.com", true},
      {"\"a\r\nb\"@example.com", false},
      {"\"unterminated@example.com", false},
      {"j\xC3\xBCrgen@m\xC3\xBCller.de", true},
      {"", false},
      {"@example.com", false},
      {"anna@", false},
      {"anna@example.com\n", false},
      {"an na@example.com", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Extensions::IsValidEmail(c.text), c.valid);
  }
}

// Inputs that make a backtracking pattern take exponential time finish at once here.
TEST(Extensions, IsValidEmailIsLinearOnHostileInput) {
  std::string local(20000, 'a');
  // Puts a dot at every odd index, giving "a.a.a." and so on; the last index, 19999, is odd, so
  // the text ends in a dot. No time is measured here: a slow matcher would show only as a test
  // that hardly ends.
  for (std::size_t i = 1; i < local.size(); i += 2) local[i] = '.';
  EXPECT_FALSE(Extensions::IsValidEmail(local + "@"));
  std::string domain = "a@" + std::string(50000, 'a') + "-";
  EXPECT_FALSE(Extensions::IsValidEmail(domain));
  std::string quoted = "\"" + std::string(50000, ' ');
  EXPECT_FALSE(Extensions::IsValidEmail(quoted));
}

TEST(Extensions, EqualsComparesAPrefix) {
  EXPECT_TRUE(Extensions::Equals({1, 2, 3}, {1, 2, 4}, 2));
  EXPECT_FALSE(Extensions::Equals({1, 2, 3}, {1, 2, 4}, 3));
  // The first list is shorter than the count of 2, so the answer is false although the elements
  // present agree. A count of 0 compares nothing and gives true.
  EXPECT_FALSE(Extensions::Equals({1}, {1, 2}, 2));
  EXPECT_TRUE(Extensions::Equals({}, {}, 0));
}

TEST(Extensions, ToByteArrayVariant1IsTheTextOrder) {
  const auto guid = engine::Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
  ASSERT_TRUE(guid);
  const auto bytes = Extensions::ToByteArrayVariant1(*guid);
  // Byte 4 must be 4 * 0x11 = 0x44 and byte 15 must be 0xFF. A layout that stores the first group
  // little-endian would start with 0x33 and fail at once.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[static_cast<std::size_t>(i)], i * 0x11);
}

TEST(Extensions, FindInChildrenTriesThePathThenSearchesDepthFirst) {
  engine::GameObject* root = engine::GameObject::Create("Panel");
  engine::GameObject* a = engine::GameObject::Create("A", root);
  // This handle lies three levels below the root, under A, while the one under B lies only two
  // levels down. A breadth-first search would return the wrong one, so the names and the creation
  // order matter.
  engine::GameObject* deepHandle = engine::GameObject::Create("Round Handle", engine::GameObject::Create("Inner", a));
  engine::GameObject* b = engine::GameObject::Create("B", root);
  engine::GameObject* laterHandle = engine::GameObject::Create("Round Handle", b);
  engine::GameObject* target = engine::GameObject::Create("Target 90", b);
  EXPECT_EQ(Extensions::FindInChildren(root, "B/Target 90"), target);
  EXPECT_EQ(Extensions::FindInChildren(root, "Round Handle"), deepHandle);  // the first one depth-first
  EXPECT_EQ(Extensions::FindInChildren(b, "Round Handle"), laterHandle);
  EXPECT_EQ(Extensions::FindInChildren(root, "Missing"), nullptr);
  EXPECT_TRUE(Extensions::IsInHierarchy(root, root));
  EXPECT_TRUE(Extensions::IsInHierarchy(root, deepHandle));
  EXPECT_FALSE(Extensions::IsInHierarchy(a, target));
  EXPECT_FALSE(Extensions::IsInHierarchy(root, nullptr));
  EXPECT_EQ(Extensions::ColorWithAlpha(engine::Color(1, 0.5f, 0, 1), 0.25f).a, 0.25f);
}
