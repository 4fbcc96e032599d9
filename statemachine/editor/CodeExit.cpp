/*
 * Turns the editor's state into an exit plan and writes the program. PlanExit touches no storage,
 * while SaveProgram writes files and SolutionPath makes its folder.
 */
#include "statemachine/editor/CodeExit.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "handover/Handover.h"
#include "statemachine/editor/ProjectCode.h"

ExitPlan PlanExit(const ExitSituation& s, bool hasCurrentFile) {
  ExitPlan plan;
  plan.unlockNextWorkshop = s.workshopOpen;
  plan.hubPage = handover::PageAfterEditor(handover::kCodeProjectsPage, s.workshopOpen || s.tutorialOpen);
  // The unlock flag and hub page are already set here, so they hold on this early return too; save
  // stays false.
  if (s.workshopOpen && s.projectChanged) {
    plan.showSaveWindow = true;
    return plan;
  }
  const bool challengeOpen = s.challenge >= 0;
  // Tiles alone count only outside a workshop: an unchanged workshop program is not saved.
  const bool worthSaving = s.projectChanged || (s.tilesOnScreen && !s.workshopOpen);
  plan.save = worthSaving && !s.tutorialOpen && (!challengeOpen || s.challengeSolved);
  if (!plan.save) return plan;
  // With challenge 3 solved, the solution file wins even when hasCurrentFile is true, and no
  // preview is written.
  const bool solution = challengeOpen && s.challengeSolved;
  plan.path = solution ? ExitPlan::Path::Solution : hasCurrentFile ? ExitPlan::Path::Current : ExitPlan::Path::New;
  plan.writePreview = !solution;
  return plan;
}

std::optional<ProjectCodeXml> SaveProgram(const std::string& name, std::optional<std::string> path, const ProjectCodeXml& content,
                                          const std::function<std::vector<std::uint8_t>()>& preview) {
  auto saved = ProjectCode::Save(name, std::move(path), content);
  if (!saved) return std::nullopt;  // logged by the store; the old file is intact
  engine::Log::Info("Saved program: " + saved->path);
  if (!preview) return saved;
  // Runs after the save because the picture's path derives from saved->path.
  const std::vector<std::uint8_t> png = preview();
  const std::string picture = ProjectCode::PreviewPath(saved->path);
  if (png.empty())
    engine::Log::Warning("No preview made for " + saved->path);
  else if (!engine::Storage::WriteFileAtomic(picture, png))
    engine::Log::Warning("Preview not written: " + picture);
  return saved;
}

std::string SolutionPath(int index) {
  const std::string folder = engine::Storage::DataFile("/Solutions/");
  engine::Storage::MakeDirs(folder);
  // Index 3 gives "Solution3.xml", so saving the same challenge again reuses one path.
  return folder + "Solution" + std::to_string(index) + ".xml";
}
