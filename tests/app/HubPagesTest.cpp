#include <gtest/gtest.h>

#include "HubFixture.h"
#include "app/HubPages.h"
#include "handover/Handover.h"
#include "ui/kit/Build.h"

namespace apptest {
namespace {

using HubPages = HubTest;

// An editor's page content fills its page below the header; pages without one keep the empty card.
TEST_F(HubPages, AnEditorsContentTakesThePlaceOfTheEmptyCard) {
  int built = 0;
  hub::SetPageContent(handover::kLiveProjectsPage, [&](engine::GameObject* content) {
    ++built;
    kit::Node(content, "LiveList");
  });
  OpenHub();
  EXPECT_EQ(built, 1);
  auto* live = Find("Page3");
  ASSERT_NE(live, nullptr);
  EXPECT_NE(live->FindDeep("LiveList"), nullptr);
  EXPECT_EQ(live->FindDeep("Empty"), nullptr);
  EXPECT_NE(Find("Page4")->FindDeep("Empty"), nullptr);
}

}  // namespace
}  // namespace apptest
