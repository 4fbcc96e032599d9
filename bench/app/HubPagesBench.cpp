// The hub's pages at rest as the window runs them (goal: 0.3 % of a core, and no more wake-ups than
// the robot's reports need), with the app's simulated robot over the real link, stepped with the
// loop's clock so that its reports wake the loop as they come: the connection page while the robot
// advertises, the robot's page once it is connected, and the Code page with 30 program cards.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "bench/support/ScreenFrames.h"
#include "bench/support/SteppedRobot.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "handover/Handover.h"
#include "statemachine/editor/ProjectCode.h"
#include "tutorials/tours/CodePage.h"

namespace {

// A data folder of its own with `programs` state programs (copies of a shipped one), gone after.
class ProgramsFolder {
public:
  explicit ProgramsFolder(int programs)
      : dir_(std::filesystem::temp_directory_path() / ("robokit-hub-pages-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Storage::SetDataPath(dir_.string());
    const std::optional<ProjectCodeXml> shipped = ProjectCode::LoadBuiltIn("Dance");
    for (int i = 0; shipped && i < programs; ++i) ProjectCode::Save("Program " + std::to_string(i + 1), std::nullopt, *shipped);
  }
  ~ProgramsFolder() { std::filesystem::remove_all(dir_); }
  ProgramsFolder(const ProgramsFolder&) = delete;
  ProgramsFolder& operator=(const ProgramsFolder&) = delete;

private:
  std::filesystem::path dir_;
};

// The hub on `page` of a child's data folder (30 programs), the robot connected or only
// advertising, at rest for ten-second iterations.
void HubPageAtRest(benchmark::State& state, int page, bool connected) {
  constexpr int programs = 30;
  ProgramsFolder folder(programs);
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    benchsupport::SteppedRobot robot;
    handover::hubPage = page;
    benchsupport::OpenTabletScreen("vu_doziv", [] {
      hub::RegisterAppScreens();
      hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
    });
    if (connected && !robot.Connect()) {
      state.SkipWithError("the simulated robot did not connect");
    } else {
      benchsupport::TimeRestFrames(state, *surface, robot.Rests());
      state.counters["robot_frames"] = static_cast<double>(robot.robot().Received().size());
    }
    engine::Scene::Reset();
  });
  handover::hubPage = handover::kConnectionPage;
}

void BM_HubScanningRestFrame(benchmark::State& state) { HubPageAtRest(state, handover::kConnectionPage, false); }
BENCHMARK(BM_HubScanningRestFrame)->Unit(benchmark::kMicrosecond);

void BM_RobotPageRestFrame(benchmark::State& state) { HubPageAtRest(state, handover::kConnectionPage, true); }
BENCHMARK(BM_RobotPageRestFrame)->Unit(benchmark::kMicrosecond);

void BM_CodePageRestFrame30Cards(benchmark::State& state) { HubPageAtRest(state, handover::kCodeProjectsPage, true); }
BENCHMARK(BM_CodePageRestFrame30Cards)->Unit(benchmark::kMicrosecond);

}  // namespace
