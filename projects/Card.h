#pragma once
// Zukiworks::Orrery::Card : engine::Component, kit::IRequiredHandles. One project on the grid:
// its name (renamed where it is typed), its preview, and the options to delete it or to share
// it through the project-sharing server, whose code the card then shows.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "projects/CardView.h"
#include "projects/ProjectXml.h"
#include "engine/core/Vector.h"
#include "engine/render/Bitmap.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::Orrery {

class ProjectGrid;

class Card : public engine::Component, public kit::IRequiredHandles {
public:
  // `grid`: the grid whose editor the card opens.
  Card(CardView view, std::unique_ptr<ProjectXml> xml, engine::Ref<ProjectGrid> grid);

  const ProjectXml& xml() const { return *xml_; }
  bool shared() const { return shared_; }
  const CardView& view() const { return view_; }

  // Used by the grid.
  void SetName(const std::string& name);
  // The placeholder shows exactly when there is no picture, which keeps its proportions.
  void SetPreview(std::optional<engine::Bitmap> picture);
  // The date text (when the card has one) reads "dd MMMMM yyyy": two-digit day, the month's name
  // in the app's language, the year ("05 March 2026").
  void SetDate(std::filesystem::file_time_type date);
  static std::string FormatDate(int year, int month, int day);
  // The card grows in.
  void ShowAnimation();

  // Bound to the card's controls.
  void LoadProject();
  // The name field takes the input focus: typing renames the project.
  void RenameProject();
  // An empty text puts the old name back and writes nothing; a failed write does too.
  void EndRenamingProject(const std::string& text);
  // Deletes the file and its preview, reports it, and lets the card shrink away while the others
  // glide into its place.
  void DeleteProject();
  // Uploads the project once; a card that has its code only pulses it.
  void ShareProject();
  void ToggleOptions();

  static constexpr double kAnimateSeconds = 0.2;
  static constexpr double kPulseSeconds = 0.5;

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: the view's controls are bound, the share label's colour noted and a stored code shown.
  void Awake() override;
  // Destroy: the preview picture is forgotten.
  void OnDestroy() override;

private:
  void Destroy();
  void PlayShareAnimation();
  void Animate(float start, float end, std::function<void()> action);
  void ShowCode(const std::string& code);
  engine::Routine Share();

  CardView view_;
  std::unique_ptr<ProjectXml> xml_;
  engine::Ref<ProjectGrid> grid_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::Color shareColor_{};
  std::string previewTexture_;
  bool shared_ = false;
  bool sharing_ = false;  // an upload is running: a second tap waits for it
};

}  // namespace Zukiworks::Orrery
