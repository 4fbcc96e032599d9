// Writes the programs a child's busy data folder holds into the data folder given as the first
// argument, as the rest benchmarks build them: 28 small state programs, one of 50 states, one
// block program of 500 blocks (30 cards on the Code page), a flow program of 30 states with 7
// actions each and a live layout with every cell taken. Start the app with --data on that folder
// to measure each screen at rest in the real window.
#include <cstdio>
#include <string>

#include "bench/support/BlockPrograms.h"
#include "bench/support/FlowPrograms.h"
#include "bench/support/LiveGrids.h"
#include "bench/support/StatePrograms.h"
#include "engine/core/Guid.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "flow/FlowScreen.h"
#include "flow/FlowWorkspace.h"
#include "flow/OrreryProject.h"
#include "link/MotorSetup.h"
#include "live/ProjectLive.h"
#include "live/WorkspaceLive.h"
#include "projects/Project.h"
#include "statemachine/editor/ProjectCode.h"

namespace {

using benchsupport::kFrame;
namespace Orrery = Zukiworks::Orrery;

void NewId() { Orrery::Project::id = engine::Guid::New(); }

bool SaveStates(const std::string& name, int count) {
  State* first = nullptr;
  StateContainer* workspace = benchsupport::StateScreenWith(count, &first);
  MotorSetup setup;
  NewId();
  const bool ok = ProjectCode::Save(name, std::nullopt, ProjectCode::BuildProgram(*workspace, first, setup)).has_value();
  engine::Scene::Reset();
  return ok;
}

bool SaveFlow() {
  benchsupport::OpenTabletScreen(flow::kScreenName, flow::RegisterFlowScreen);
  flow::FlowProgram& p = engine::Scene::FindObjectOfType<flow::FlowWorkspace>()->program();
  benchsupport::FillFlow(p);
  engine::FrameLoop::Step(kFrame);
  NewId();
  const bool ok = flow::OrreryProject::Save(p, "Thirty states").has_value();
  engine::Scene::Reset();
  return ok;
}

bool SaveFullGrid() {
  benchsupport::FullGrid();
  NewId();
  const bool ok = ProjectLive::Save("Full grid", std::nullopt, engine::Scene::FindObjectOfType<WorkspaceLive>()->Controls()).has_value();
  engine::Scene::Reset();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
    return 2;
  }
  engine::Storage::SetDataPath(argv[1]);
  engine::Storage::MakeDirs(argv[1]);
  bool ok = true;
  for (int i = 0; i < 28; ++i) ok = SaveStates("Program " + std::to_string(i + 1), 3) && ok;
  ok = SaveStates("Fifty states", 50) && ok;
  NewId();
  ok = Orrery::Project::Save<ScratchProjectXml>("Five hundred blocks", std::nullopt, benchsupport::EditorGrid(500)).has_value() && ok;
  ok = SaveFlow() && ok;
  ok = SaveFullGrid() && ok;
  std::printf("%s\n", ok ? "written" : "some programs were not written");
  return ok ? 0 : 1;
}
