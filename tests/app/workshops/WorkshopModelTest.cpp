// A build's requirement and its parts' places, as tables, on builds made by the page's builder and
// robot reports parsed by the link.
#include <gtest/gtest.h>

#include <vector>

#include "app/workshops/RobotPart.h"
#include "app/workshops/RobotWorkshop.h"
#include "app/workshops/WorkshopBuild.h"
#include "app/workshops/WorkshopPage.h"
#include "engine/ui/UiSystem.h"
#include "link/ZukiInterface.h"
#include "support/ScreenTest.h"
#include "ui/kit/Screen.h"

namespace {

using engine::Vector3;
using workshops::BuildRecord;
using workshops::PartRecord;

constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

class WorkshopModel : public testsupport::ScreenTest {
protected:
  // Reports as the robot sends them, through the link's parser and its main-thread queue.
  void ReportVersion(const std::string& version) {
    ZukiInterface::ParseCommand(0x07, std::vector<std::uint8_t>(version.begin(), version.end()));
    Frames(1);
  }
  void ReportModules(std::uint64_t mask) {
    std::vector<std::uint8_t> body(16, 0);
    for (int i = 0; i < 8; ++i) body[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mask >> (8 * i));
    ZukiInterface::ParseCommand(0x01, body);
    Frames(1);
  }
  WorkshopBuild* Make(const BuildRecord& record) {
    canvas_ = kit::ScreenCanvas({.name = "Test"});
    auto* build = workshops::BuildWorkshopBuild(canvas_, record);
    Frames(2);
    return build;
  }
  static PartRecord Module(ModuleType type, int index, bool mark = true, ModuleType type3 = ModuleType::None, int index3 = 0) {
    PartRecord p;
    p.type = type;
    p.index = index;
    p.checkmark = mark;
    p.type3 = type3;
    p.index3 = index3;
    return p;
  }
  // One motor at slot 0, a unit right of its place and a unit above it while assembling.
  static BuildRecord OneMotorBuild() {
    BuildRecord record;
    record.id = "case";
    PartRecord p = Module(ModuleType::Motor, 0);
    p.offset = {1, 0, 0};
    p.assembly = {0, 1, 0};
    record.parts = {p};
    return record;
  }
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(WorkshopModel, RequirementNamesTheFirstSlotsOfEachMarkedKind) {
  struct Case {
    const char* name;
    const char* version;
    std::vector<PartRecord> parts;
    std::uint64_t requirement;
  };
  const Case cases[] = {
      {"three marked motors for slots 2 to 4, one unmarked", "3.1.9",
       {Module(ModuleType::Motor, 1), Module(ModuleType::Motor, 2), Module(ModuleType::Motor, 3), Module(ModuleType::Motor, 0, false)},
       Bit(0) | Bit(1) | Bit(2)},
      {"a fifth motor takes the upper bits", "3.1.9",
       {Module(ModuleType::Motor, 0), Module(ModuleType::Motor, 1), Module(ModuleType::Motor, 2), Module(ModuleType::Motor, 3), Module(ModuleType::Motor, 4)},
       Bit(0) | Bit(1) | Bit(2) | Bit(3) | Bit(18)},
      {"three servos and a light", "3.1.9",
       {Module(ModuleType::Servo, 0), Module(ModuleType::Servo, 1), Module(ModuleType::Servo, 2), Module(ModuleType::LedRgb, 5)},
       Bit(4) | Bit(5) | Bit(20) | Bit(6)},
      {"a matrix is a display on the third generation", "3.1.9", {Module(ModuleType::LedMatrix, 0, true, ModuleType::LedDisplay, 0)}, Bit(56)},
      {"and a matrix below it", "2.5.9", {Module(ModuleType::LedMatrix, 0, true, ModuleType::LedDisplay, 0)}, Bit(8)},
      {"passive parts and unmarked modules need nothing", "3.1.9", {PartRecord{}, Module(ModuleType::Ultrasonic, 0, false)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportVersion(c.version);
    BuildRecord record;
    record.id = "case";
    record.parts = c.parts;
    WorkshopBuild* build = Make(record);
    build->CalculateRequirement();
    EXPECT_EQ(build->requirement, c.requirement);
    canvas_->SetActive(false);  // the next case's reports reach only its own build
  }
}

TEST_F(WorkshopModel, MissingCountsTheRequiredModulesTheRobotLacksExceptIgnoredOnes) {
  struct Case {
    std::uint64_t requirement, ignore, config, missing;
  };
  const Case cases[] = {
      {Bit(0) | Bit(1) | Bit(4), 0, Bit(0), Bit(1) | Bit(4)},  // two motors and a servo on a one-motor robot
      {Bit(0) | Bit(14), Bit(14), Bit(0), 0},                  // the ignored weather sensor never counts
      {Bit(63) | Bit(59), 0, Bit(59), Bit(63)},                // all 64 bits count
      {0, ~std::uint64_t{0}, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RobotWorkshop::Missing(c.requirement, c.ignore, c.config), c.missing);

  const struct {
    ModuleType type;
    std::uint64_t requirement;
    int blocks;
  } entries[] = {
      {ModuleType::Motor, Bit(0) | Bit(1) | Bit(18), 3},
      {ModuleType::Ir, Bit(9), 1},  // one slot, whatever the index
      {ModuleType::LedMatrix, Bit(30), 1},
      {ModuleType::Servo, Bit(0), 0},
  };
  for (const auto& e : entries) EXPECT_EQ(RobotWorkshop::BlocksForRequirement(e.type, e.requirement), e.blocks);
}

TEST_F(WorkshopModel, PartsStandAtTheirGenerationsPlaceAndMissingOnesMoveOut) {
  struct Case {
    const char* name;
    const char* version;
    Vector3 offset, assembly, rotation;
    std::uint64_t modules;  // the robot's; the part stands for motor 1
    float factor;
    Vector3 expected;
  };
  const Case cases[] = {
      {"third generation scale", "3.1.9", {1, 0, 0}, {0, 1, 0}, {}, Bit(0), 0, {0.465f, 0, 0}},
      {"second generation scale", "2.5.9", {1, 0, 0}, {0, 1, 0}, {}, Bit(0), 0, {0.513f, 0, 0}},
      {"a part the robot has stays whatever the factor", "3.1.9", {1, 0, 0}, {0, 1, 0}, {}, Bit(0), 2, {0.465f, 0, 0}},
      {"a missing part stands out twice its step", "3.1.9", {1, 0, 0}, {0, 1, 0}, {}, 0, 2, {0.465f, 2, 0}},
      {"along its own turned direction", "3.1.9", {0, 0, 0}, {0, -1, 0}, {0, 0, 90}, 0, 2, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportVersion(c.version);
    ReportModules(c.modules);
    BuildRecord record;
    record.id = "case";
    PartRecord p = Module(ModuleType::Motor, 0);
    p.offset = c.offset;
    p.assembly = c.assembly;
    p.rotation = c.rotation;
    record.parts = {p};
    WorkshopBuild* build = Make(record);
    build->SetAssembly(c.factor);
    const Vector3 at = build->parts()[0].Get()->transform().localPosition();
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(at.z, c.expected.z, 1e-5f);
    canvas_->SetActive(false);  // the next case's reports reach only its own build
  }
}

TEST_F(WorkshopModel, APluggedInModuleGlidesHomeAndAVersionReportMovesTheParts) {
  ReportVersion("3.1.9");
  ReportModules(0);
  WorkshopBuild* build = Make(OneMotorBuild());
  RobotPart* part = build->parts()[0].Get();
  build->SetAssembly(1);
  ReportVersion("2.5.9");
  EXPECT_EQ(part->transform().localPosition(), (Vector3{0.513f, 1, 0}));
  ReportModules(Bit(0));
  Seconds(0.25);
  EXPECT_EQ(part->transform().localPosition(), (Vector3{0.513f, 0, 0}));
  EXPECT_TRUE(part->checkmark.Get()->activeSelf());
}

// In the opened build each plugged-in part's check mark stands beside it on the screen and goes
// where the part goes; while nothing moves, it stays as it is and the page's list with it.
TEST_F(WorkshopModel, ACheckMarkFollowsItsPartAndRestsWithIt) {
  ReportVersion("3.1.9");
  ReportModules(0);
  WorkshopBuild* build = Make(OneMotorBuild());
  build->SetInteractable(true);
  ReportModules(Bit(0));
  Seconds(0.25);
  RobotPart* part = build->parts()[0].Get();
  engine::Transform& mark = part->checkmark.Get()->transform();
  ASSERT_TRUE(mark.gameObject()->activeInHierarchy());
  auto beside = [&] {
    Vector3 at = mark.parent()->InverseTransformPoint(part->transform().position()) + Vector3{100, 100, 0};
    at.z = 0;
    return at;
  };
  EXPECT_EQ(mark.localPosition(), beside());
  Seconds(1);  // the opening's glides are over
  const std::uint64_t revision = engine::UiSystem::DrawListRevision();
  Frames(5);
  EXPECT_EQ(engine::UiSystem::DrawListRevision(), revision) << "a model at rest draws nothing new";
  ReportModules(0);  // unplugged: the part glides out and its mark hides
  Seconds(0.25);
  EXPECT_FALSE(mark.gameObject()->activeSelf());
  ReportModules(Bit(0));
  build->SetRotation(engine::Quaternion::Euler(0, 90, 0), false);
  Frames(1);
  EXPECT_EQ(mark.localPosition(), beside());
  EXPECT_NE(engine::UiSystem::DrawListRevision(), revision);
}

}  // namespace
