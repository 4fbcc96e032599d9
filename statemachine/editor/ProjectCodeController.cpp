/*
 * Turns a choice on the projects page into hand-over values and a screen change. LoadRecords
 * supplies the grid's records and HandOver fills or clears the slot for one of them; tutorials and
 * workshops go through OpenGuided, which writes the shared values itself. Those values are
 * globals, so OpenGuided and LoadPlayWorkshop set them before loading a screen.
 * BuildCodeProjectsPage creates the grid parts, attaches the controller and binds it to them.
 */
#include "statemachine/editor/ProjectCodeController.h"

#include "statemachine/editor/CardCode.h"
#include "ui/kit/Bind.h"
#include "ui/layout/DeviceScaler.h"

#include "projects/AnalyticsSink.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Build.h"

using Zukiworks::Orrery::AnalyticsSink;
using Zukiworks::Orrery::ProjectXml;

ProjectCodeController::ProjectCodeController(Zukiworks::Orrery::ProjectGridDef def)
    : ProjectGrid(std::move(def), ProjectCodeXml::Format()) {}

std::vector<std::unique_ptr<ProjectXml>> ProjectCodeController::LoadRecords() const {
  std::vector<std::unique_ptr<ProjectXml>> out;
  // Each record moves into its own heap object, because the grid takes them as pointers to the
  // base type.
  for (ProjectCodeXml& record : ProjectCode::Load()) out.push_back(std::make_unique<ProjectCodeXml>(std::move(record)));
  return out;
}

void ProjectCodeController::HandOver(handover::ProjectSlot& slot, const ProjectXml* xml) const {
  // The cast gives null both for a null `xml` and for a record of another class, so either one
  // empties the slot.
  if (const auto* record = dynamic_cast<const ProjectCodeXml*>(xml))
    slot.Set(*record);
  else
    slot.Clear();
}

void ProjectCodeController::LoadProject(const ProjectXml* xml) {
  // Reset ahead of the base call, so that whatever the base does next finds no open challenge.
  handover::challenge = handover::kNoChallenge;
  ProjectGrid::LoadProject(xml);
}

void ProjectCodeController::LoadTutorial(const std::string& name, const std::string& guid) { OpenTutorial(name, guid); }
void ProjectCodeController::LoadCodeWorkshop(const std::string& name, const std::string& guid) { OpenWorkshop(name, guid); }
// One of the two names is always nullopt, so opening a tutorial erases an earlier workshop name
// and the reverse.
void ProjectCodeController::OpenTutorial(const std::string& name, const std::string& guid) { OpenGuided(name, std::nullopt, guid); }
void ProjectCodeController::OpenWorkshop(const std::string& name, const std::string& guid) { OpenGuided(std::nullopt, name, guid); }

void ProjectCodeController::OpenGuided(std::optional<std::string> tutorial, std::optional<std::string> workshop,
                                       const std::string& guid) {
  handover::codeProject.Clear();
  // Set before the analytics call below, which reports this id.
  Zukiworks::Orrery::Project::id = engine::Guid::ParseOr(guid, {});
  if (auto* sink = AnalyticsSink::Instance()) sink->ProjectEnter(Zukiworks::Orrery::Project::id);
  handover::tutorial = std::move(tutorial);
  handover::workshop = std::move(workshop);
  handover::challenge = handover::kNoChallenge;
  engine::Scene::LoadScreen("code");
}

void ProjectCodeController::LoadPlayWorkshop(int /*index*/) {
  handover::codeProject.Clear();
  handover::tutorial.reset();
  handover::challenge = handover::kNoChallenge;
  engine::Scene::LoadScreen("live");
}

ProjectCodeController* BuildCodeProjectsPage(engine::GameObject* page, const std::function<void(engine::GameObject*)>& header,
                                             const Zukiworks::Orrery::CardCrossMaker& cross) {
  Zukiworks::Orrery::ProjectPageDef def{.editorScreen = "code", .slot = &handover::codeProject,
                                        .cardTemplate = Zukiworks::Orrery::WithCross(BuildCardCode, cross)};
  Zukiworks::Orrery::ProjectGridView parts = Zukiworks::Orrery::detail::BuildGridParts(page, def);
  auto* cells = kit::Ref(parts.container, "ProjectGridView.container");
  // Small screens: the small cards in 560 x 560 cells.
  if (DeviceScaler::SmallScreen()) cells->SetCellSize({560, 560});
  auto* grid = cells->gameObject()->AddComponent<ProjectCodeController>(Zukiworks::Orrery::ProjectGridDef{
      .editorScreen = def.editorScreen, .slot = def.slot, .cardTemplate = def.cardTemplate});
  grid->Bind(parts);
  if (header) {
    auto* top = kit::Node(cells->gameObject()->parent(), "Header");
    // First among its siblings, so the column stands above the grid.
    top->SetAsFirstSibling();
    kit::AddGroup(top, {.spacingMm = 0});
    header(top);
  }
  return grid;
}
