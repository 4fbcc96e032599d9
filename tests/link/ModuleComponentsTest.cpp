/*
 * Checks that scene items tied to robot modules show, hide or count as met according to what the
 * robot reports. The tests make items, then push configuration and version frames through the
 * link's receive path, so a report has been handled by the time the helper returns. Items that
 * listen to reports settle right there, while the firmware-support item and a late joiner to a
 * keeper wait for the scene's start point. Destroyed items finish going at the destroy point, so
 * that runs before subscribers or departures are counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LinkFixture.h"
#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "link/ModuleRequirement.h"
#include "link/ModuleVisible.h"
#include "link/ModuleVisibleFirmware.h"

using namespace linktest;

namespace {

class ModuleComponentsTest : public LinkTest {
protected:
  void Configuration(const Bytes& body) { Report(0x01, body); }
  void Version(const std::string& text) { Report(0x07, Bytes(text.begin(), text.end())); }
  // Builds a wire frame of command, length and body. The length is a single byte, so a body must
  // stay within 255 bytes.
  void Report(std::uint8_t command, const Bytes& body) {
    Bytes frame{command, static_cast<std::uint8_t>(body.size())};
    frame.insert(frame.end(), body.begin(), body.end());
    Deliver(frame);
  }
  // The module mask as the 8 little-endian bytes of a configuration report.
  static Bytes Mask(std::uint64_t mask) {
    Bytes out;
    // Lowest byte first: 0x3 becomes 03 followed by seven zero bytes, and bit 52 lands in the
    // seventh byte as 10 hex.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    return out;
  }
  template <class T>
  T* Make(ModuleType type, int index, std::uint64_t mask = 0, engine::GameObject* parent = nullptr) {
    // The component is added before its type and index are set, so whatever it does on being added
    // cannot depend on them; the reports that follow do.
    engine::GameObject* object = engine::GameObject::Create("item", parent);
    T* c = object->AddComponent<T>();
    c->type = type;
    c->index = index;
    // Only types with an assignable requirement take the mask. For ModuleRequirement the name is a
    // method, so this line drops out and a mask passed in is ignored; its own mask is set through
    // req instead.
    if constexpr (requires { c->requirement = mask; }) c->requirement = mask;
    return c;
  }
  // Reads the item's own active flag, so a hidden parent would not count as hiding it.
  static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
};

// A screen's keeper of requirements that counts who joins and leaves it.
class CountingKeeper : public engine::Component, public IModuleRequirements {
public:
  void Join(ModuleRequirement&) override { ++joins; }
  // Counts through a pointer so the total can still be read once the keeper is destroyed. The
  // pointer must be set before the first requirement leaves.
  void Leave(const ModuleRequirement&) override { ++*leaves; }
  int joins = 0;
  int* leaves = nullptr;  // outlives the keeper
};

}  // namespace

TEST_F(ModuleComponentsTest, EverythingIsPresentBeforeAnyReport) {
  // Minus one has all its bits set, so every module test passes and the count below is the full 64
  // bits of the mask.
  EXPECT_EQ(ZukiInterface::configInt(), -1);
  EXPECT_EQ(Module::NumberAvailableModules(), 64);
  EXPECT_TRUE(Module::ModuleAvailable(ModuleType::LedDisplay, 3));
  auto* v = Make<ModuleVisible>(ModuleType::Motor, 5);
  EXPECT_TRUE(Shown(v));
  auto* r = Make<ModuleRequirement>(ModuleType::Accelerometer, 2);
  EXPECT_TRUE(r->Meet());
}

TEST_F(ModuleComponentsTest, VisibilityFollowsConfigurationReports) {
  struct Case {
    const char* name;
    // A factory rather than a ready item, because the version has to be reported before the item
    // is made.
    std::function<engine::Component*()> make;
    std::uint64_t mask;
    const char* version;
    bool shown;
  };
  // The one must be 64 bits wide: shifting a plain int by 52 is undefined.
  const std::uint64_t accel0 = std::uint64_t{1} << 52, accel1 = std::uint64_t{1} << 53;
  // An item's own mask needs all its bits: 0x5 asks for bits 0 and 2, the report 0x3 brings 0 and
  // 1, so it hides. Drive and line tracker items also need motors 0 and 1, whatever their own slot
  // says.
  const Case cases[] = {
      {"motor 1 present", [&] { return Make<ModuleVisible>(ModuleType::Motor, 1); }, 0x3, "3.1.9", true},
      {"motor 4 missing", [&] { return Make<ModuleVisible>(ModuleType::Motor, 4); }, 0x3, "3.1.9", false},
      {"own mask needs both", [&] { return Make<ModuleVisible>(ModuleType::None, 0, 0x5); }, 0x3, "3.1.9", false},
      {"drive with two motors", [&] { return Make<ModuleVisibleDrive>(ModuleType::None, 0); }, 0x3, "3.1.9", true},
      {"drive with one motor", [&] { return Make<ModuleVisibleDrive>(ModuleType::None, 0); }, 0x1, "3.1.9", false},
      {"line tracker, one motor", [&] { return Make<ModuleVisibleLinetracker>(ModuleType::Linetracker, 0); },
       0x1 | (std::uint64_t{1} << 48), "3.1.9", false},
      {"line tracker, two motors", [&] { return Make<ModuleVisibleLinetracker>(ModuleType::Linetracker, 0); },
       0x3 | (std::uint64_t{1} << 48), "3.1.9", true},
      {"built-in accelerometer, first generation",
       [&] { return Make<ModuleVisibleAccelerometer>(ModuleType::Accelerometer, 0); }, accel0, "1.3.0", false},
      {"built-in accelerometer, second generation",
       [&] { return Make<ModuleVisibleAccelerometer>(ModuleType::Accelerometer, 0); }, accel0, "2.5.9", true},
      {"plugged accelerometer, first generation",
       [&] { return Make<ModuleVisibleAccelerometer>(ModuleType::Accelerometer, 1); }, accel1, "1.3.0", true},
      {"motor angle, second generation", [&] { return Make<ModuleVisibleMotorAngle>(ModuleType::Motor, 0); }, 0x1,
       "2.5.9", false},
      {"motor angle, third generation", [&] { return Make<ModuleVisibleMotorAngle>(ModuleType::Motor, 0); }, 0x1,
       "3.1.9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZukiInterface::ResetState();
    Version(c.version);
    engine::Component* component = c.make();
    // An empty report hides the item first, so a case expecting it shown proves that a later
    // report brings it back and not merely that it started visible.
    Configuration(Mask(0));
    EXPECT_FALSE(Shown(component));
    Configuration(Mask(c.mask));  // each report decides again
    EXPECT_EQ(Shown(component), c.shown);
    engine::Destroy(component->gameObject());
    // Finishes the destruction within the round, so the item of one case is gone before the next
    // case reports.
    engine::Scene::RunDestroyPoint();
  }
  EXPECT_EQ(ZukiInterface::ZukiConfigurationEvent.SubscriberCount(), 0u);  // each one unsubscribed
}

TEST_F(ModuleComponentsTest, FirmwareVersionComparison) {
  using P = ModuleVisibleFirmwareVersion::ComparisonPredicate;
  struct Case {
    const char* robot;
    const char* wanted;
    P comparison;
    bool shown;
  };
  // Reads as robot, comparison, wanted. Parts compare as numbers, so 3.1.10 is above 3.1.9
  // although it sorts lower as text, and a missing part ranks below a zero, which puts 3.1 under
  // 3.1.0.
  const Case cases[] = {
      {"2.5.9", "3.1.9", P::LessThan, true},        {"3.1.9", "3.1.9", P::LessThan, false},
      {"3.1.9", "3.1.9", P::Equal, true},           {"3.1.10", "3.1.9", P::GreaterThan, true},
      {"3.1", "3.1.0", P::LessThan, true},          {"3.1.9.1", "3.1.9", P::GreaterThanOrEqualTo, true},
      {"2.5.9", "2.5.9", P::Unequal, false},        {"1.0.3", "2.0", P::LessThanOrEqualTo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.robot) + " vs " + c.wanted);
    // Type None needs no module, so the version alone decides.
    auto* v = Make<ModuleVisibleFirmwareVersion>(ModuleType::None, 0);
    v->version = c.wanted;
    v->comparison = c.comparison;
    Version(c.robot);
    EXPECT_EQ(Shown(v), c.shown);
    engine::Destroy(v->gameObject());
  }
  engine::Scene::RunDestroyPoint();
}

TEST_F(ModuleComponentsTest, FirmwareVersionFollowsVersionReportsOnly) {
  engine::LogCapture log;
  auto* v = Make<ModuleVisibleFirmwareVersion>(ModuleType::Motor, 0);
  v->comparison = ModuleVisibleFirmwareVersion::ComparisonPredicate::LessThan;
  Version("2.5.9");
  EXPECT_TRUE(Shown(v));
  // This clears the motor the item is tied to, yet the item stays until a version report makes it
  // look again.
  Configuration(Mask(0));  // not re-evaluated on configuration reports
  EXPECT_TRUE(Shown(v));
  Version("v1.0.3-b");  // not a dotted number: left as it was
  EXPECT_TRUE(Shown(v));
  EXPECT_TRUE(log.Contains("ModuleVisibleFirmwareVersion: \"v1.0.3-b\" is not a version number; item left as it was"));
  // If 2.5.9 passed the less-than test, 2.5.8 does too, so only the missing motor can hide the
  // item here.
  Version("2.5.8");  // now the module test fails too
  EXPECT_FALSE(Shown(v));
}

TEST_F(ModuleComponentsTest, FirmwareSupportDecidesOnceAtStart) {
  struct Case {
    const char* version;
    bool longMessage, newBoard, shown;
  };
  // The rows for version 3 isolate one flag: with newBoard set both times, the item hides with
  // longMessage and shows without it. With neither flag set it shows.
  const Case cases[] = {
      {"3.1.9", true, true, true},  {"3", true, true, false},   {"3", false, true, true},
      {"1.3.0", true, false, true}, {"2.5.9", true, false, false}, {"3", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Version(c.version);
    auto* f = engine::GameObject::Create("f")->AddComponent<ModuleVisibleFirmware>();
    f->longMessage = c.longMessage;
    f->newBoard = c.newBoard;
    // The decision falls here, so the version report and both flags have to be in place before
    // this call.
    engine::Scene::RunStartPoint();
    EXPECT_EQ(Shown(f), c.shown);
    engine::Destroy(f->gameObject());
  }
  engine::Scene::RunDestroyPoint();
}

TEST_F(ModuleComponentsTest, RequirementsAndTheirKeeper) {
  int leaves = 0;
  engine::GameObject* screen = engine::GameObject::Create("screen");
  // The keeper must be on the screen before the requirements, since those made under it look for
  // it as they are added.
  auto* keeper = screen->AddComponent<CountingKeeper>();
  keeper->leaves = &leaves;
  auto* plain = Make<ModuleRequirement>(ModuleType::Servo, 2, 0, screen);
  auto* own = Make<ModuleRequirement>(ModuleType::Servo, 2, 0, screen);
  // A mask of its own takes the place of the one derived from type and index: 0x3 here instead of
  // servo 2's bit 20.
  own->req = 0x3;
  auto* drive = Make<ModuleRequirementDrive>(ModuleType::None, 0, 0, screen);
  auto* line = Make<ModuleRequirementLinetracker>(ModuleType::Linetracker, 1, 0, screen);
  auto* offScreen = Make<ModuleRequirement>(ModuleType::Servo, 2);
  // A dock's copy wakes at the root and is moved into the screen before its first frame.
  auto* copy = Make<ModuleRequirement>(ModuleType::Servo, 2);
  EXPECT_EQ(keeper->joins, 4);
  copy->gameObject()->SetParent(screen);
  EXPECT_EQ(plain->requirement(), std::uint64_t{1} << 20);
  EXPECT_EQ(own->requirement(), 0x3u);
  engine::Scene::RunStartPoint();
  EXPECT_EQ(keeper->joins, 5);  // each joined once; the one off the screen none

  // Motor 0, servo 2 and line tracker 1. Only the servo requirement is met: the others all need
  // motor 1, and the tracker's own bit 49 does not make up for it.
  Configuration(Mask(0x1 | (std::uint64_t{1} << 20) | (std::uint64_t{1} << 49)));
  EXPECT_TRUE(plain->Meet());
  EXPECT_FALSE(own->Meet());
  EXPECT_FALSE(drive->Meet());
  EXPECT_FALSE(line->Meet());
  // Motor 1 comes in and the servo goes, which turns all four answers round.
  Configuration(Mask(0x3 | (std::uint64_t{1} << 49)));
  EXPECT_FALSE(plain->Meet());
  EXPECT_TRUE(own->Meet());
  EXPECT_TRUE(drive->Meet());
  EXPECT_TRUE(line->Meet());

  engine::Destroy(plain->gameObject());
  engine::Destroy(offScreen->gameObject());
  engine::Scene::RunDestroyPoint();
  EXPECT_EQ(leaves, 1);  // the keeper hears of its own only
  // The whole screen going at once: its keeper goes first, and nobody tells a keeper that is gone.
  engine::Destroy(screen);
  // The count is read after the keeper is gone, so a late call to Leave would show up as more than
  // 1.
  engine::Scene::RunDestroyPoint();
  EXPECT_EQ(leaves, 1);
}
