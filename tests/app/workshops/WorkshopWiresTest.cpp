// Cables and fixed colours on the workshop models: a build's cable runs from its module to the
// main block and stays joined to both while the detail view takes the model apart (a module the
// robot lacks stands out, stretching its cable); a part with its own colour keeps it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorkshopFixture.h"
#include "app/workshops/ModelEffects.h"
#include "app/workshops/WorkshopModel.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace apptest {
namespace {

constexpr std::uint64_t Bit(int i) { return std::uint64_t{1} << i; }

float Distance(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(WireController, BonesStandEvenlyFromTailToHead) {
  const engine::Vector3 tail{0, 0, 0}, head{7, 14, -7};
  const struct {
    int i, n;
    engine::Vector3 at;
  } cases[] = {{0, 8, tail}, {7, 8, head}, {1, 8, {1, 2, -1}}, {3, 8, {3, 6, -3}}, {9, 8, head}, {-1, 8, tail}, {0, 1, tail}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + " of " + std::to_string(c.n));
    const engine::Vector3 p = WireController::BonePosition(tail, head, c.i, c.n);
    EXPECT_NEAR(Distance(p, c.at), 0, 1e-5f);
  }
}

class WorkshopWires : public WorkshopTest {
protected:
  // The bones of a build's cable, head (at the module) first.
  static std::vector<engine::Transform*> Bones(const std::string& build, const std::string& wire) {
    std::vector<engine::Transform*> out;
    engine::GameObject* w = Find("Build_" + build)->FindDeep(wire);
    for (engine::GameObject* bone = w && w->childCount() ? w->child(0) : nullptr; bone; bone = bone->childCount() ? bone->child(0) : nullptr)
      out.push_back(&bone->transform());
    return out;
  }
};

TEST_F(WorkshopWires, TheCableStaysJoinedWhileTheModelComesApart) {
  OpenGallery(3, Bit(0) | Bit(1));  // the motors, but not the light
  WorkshopBuild* roller = Build("light_roller");
  RobotPart* light = Part(roller, "Light");
  RobotPart* block = Part(roller, "MainBlock");
  ASSERT_TRUE(light && block);
  auto bones = Bones("light_roller", "Wire_Light");
  ASSERT_EQ(bones.size(), static_cast<std::size_t>(workshops::kWireBones));
  auto joined = [&] {
    EXPECT_NEAR(Distance(bones.front()->position(), light->transform().position()), 0, 1e-3f) << "the head at the light";
    EXPECT_NEAR(Distance(bones.back()->position(), block->transform().position()), 0, 1e-3f) << "the tail at the main block";
    // Evenly spaced between them.
    const float step = Distance(bones[0]->position(), bones[1]->position());
    for (std::size_t i = 1; i + 1 < bones.size(); ++i) EXPECT_NEAR(Distance(bones[i]->position(), bones[i + 1]->position()), step, 1e-3f);
    return Distance(bones.front()->position(), bones.back()->position());
  };
  Frames(2);
  const float assembled = joined();
  EXPECT_GT(assembled, 0);

  TapBuild("light_roller");  // the detail view: the light, which the robot lacks, stands out
  Seconds(1.5);
  EXPECT_EQ(light->transform().localPosition(), light->position + light->assembly);
  const float apart = joined();
  EXPECT_GT(apart, assembled + 1e-3f) << "the cable stretched with the part";
  Screenshot("workshop-wire");
  // Turned as a child turns it, the model takes its cable along; left alone, it stays joined.
  roller->SetRotation(engine::Quaternion::Euler(0, 120, 0), false);
  Frames(1);
  joined();
  Seconds(1);
  joined();
}

TEST_F(WorkshopWires, APartWithItsOwnColourKeepsIt) {
  OpenGallery(3, Bit(4) | Bit(15));
  engine::GameObject* axle = Find("Build_guard_tower")->FindDeep("Axle");
  ASSERT_NE(axle, nullptr);
  ASSERT_NE(axle->GetComponent<BlockColor>(), nullptr);
  const engine::Color c = axle->GetComponent<engine::MeshRenderer>()->material()->color();
  EXPECT_NEAR(c.r, 0.96f, 1e-5f);
  EXPECT_NEAR(c.g, 0.74f, 1e-5f);
  EXPECT_NEAR(c.b, 0.12f, 1e-5f);
  // A part without one keeps its look's colour.
  engine::GameObject* servo = Find("Build_guard_tower")->FindDeep("Servo");
  EXPECT_EQ(servo->GetComponent<BlockColor>(), nullptr);
}

TEST(WorkshopListWires, ACableToNoOtherPartLeavesTheBuildOut) {
  const struct {
    const char* name;
    const char* parts;
    const char* line;
  } cases[] = {
      {"unknown part", R"([{"name": "A", "wire": "B"}])", "Workshops: t build 0 left out: part 0: wire names no other part \"B\""},
      {"to itself", R"([{"name": "A", "wire": "A"}])", "Workshops: t build 0 left out: part 0: wire names no other part \"A\""},
      {"colour past 1", R"([{"name": "A", "color": [2, 0, 0]}])", "Workshops: t build 0 left out: part 0: color is out of range"},
      {"negative colour", R"([{"name": "A", "color": [0, -0.5, 0]}])", "Workshops: t build 0 left out: part 0: color is not three numbers from 0 to 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    const auto list = workshops::ParseWorkshopList(std::string(R"({"builds": [{"id": "a", "parts": )") + c.parts + "}]}", "t");
    EXPECT_TRUE(list.builds.empty());
    EXPECT_THAT(log.Lines(), ::testing::ElementsAre(c.line));
  }
  const auto good = workshops::ParseWorkshopList(R"({"builds": [{"id": "a", "parts": [{"name": "A", "wire": "B"}, {"name": "B"}]}]})", "t");
  ASSERT_EQ(good.builds.size(), 1u);
  EXPECT_EQ(good.builds[0].parts[0].wire, "B");
}

}  // namespace
}  // namespace apptest
