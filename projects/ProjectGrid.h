#pragma once
// Zukiworks::Orrery::ProjectGrid : engine::Component, engine::IRectTransformListener. The grid of
// one editor's project cards, and the doors into that editor (IProjectController). It sits on the
// grid's container; the container's first child is the new-project control, the cards follow,
// newest first. ProjectController<T> (ProjectController.h) is the grid for record type T.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "projects/CardView.h"
#include "projects/ProjectXml.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "handover/Handover.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::Orrery {

class Card;

class IProjectController {
public:
  virtual ~IProjectController() = default;
  // A saved project, or a new one when `xml` is null.
  virtual void LoadProject(const ProjectXml* xml) = 0;
  virtual void LoadWorkshop(const std::string& name, const std::string& id) = 0;
  virtual void LoadTutorial(const std::string& name, const std::string& id) = 0;
};

struct ProjectGridDef {
  std::string editorScreen;                    // the screen the grid opens ("code", "scratch", "flow", "live")
  handover::ProjectSlot* slot = nullptr;       // where the opened project is handed over; null: Project::current
  CardTemplate cardTemplate;                   // required
};

struct ProjectGridView {
  engine::Ref<engine::GridLayoutGroup> container;  // fixed column count; holds the new-project control and the cells
  engine::Ref<engine::Button> newProject;           // its first child
};

class ProjectGrid : public engine::Component, public engine::IRectTransformListener, public IProjectController, public kit::IRequiredHandles {
public:
  // Pixels: a card's preview is decoded at most this large a side (a card is smaller on any screen).
  static constexpr int kPreviewMaxSide = 640;

  ProjectGrid(ProjectGridDef def, const ProjectFormat& format);

  // Takes the view (before the first frame).
  void Bind(const ProjectGridView& view);

  void NewProject() { LoadProject(nullptr); }
  void LoadProject(const ProjectXml* xml) override;
  void LoadWorkshop(const std::string& name, const std::string& id) override;
  void LoadTutorial(const std::string& name, const std::string& id) override;

  // Adds a card for every project not shown yet, after the new-project control, newest first.
  // Cards grow in, except on the first refresh of a run (when every card is simply there).
  void RefreshCards();
  // Cell width = (container width - spacing * (columns - 1)) / columns; the height stays, unless
  // the list's view is lower: then a card is as high as the view, so that a whole card can always
  // be brought into view (a phone held sideways, a short window).
  void RecalculateCardSize();
  // Forgets that the project at `path` was shown in this run (its card was deleted).
  static void RemovePath(const std::string& path);

  // The live cards, in the order of their cells.
  std::vector<Card*> cards() const;

  void OnRectTransformDimensionsChange() override { RecalculateCardSize(); }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Start: layout has run once; the cells get their width and the cards are made.
  void Start() override;
  // Every project of the grid's kind, newest first.
  virtual std::vector<std::unique_ptr<ProjectXml>> LoadRecords() const = 0;
  // Puts a copy of the record into `slot` (empty for none), typed for the editor that reads it.
  virtual void HandOver(handover::ProjectSlot& slot, const ProjectXml* xml) const = 0;
  // Opens the editor's screen.
  virtual void LoadScene();
  // The card component on a card's `body` (an editor's grid may bring its own card class).
  virtual Card* AddCard(engine::GameObject* body, CardView view, std::unique_ptr<ProjectXml> xml);

private:
  void Load(const ProjectXml* xml, std::optional<std::string> workshop, std::optional<std::string> tutorial, const std::string* id);
  void MakeCard(const ProjectXml& record, int position, bool grow);

  ProjectGridDef def_;
  const ProjectFormat& format_;
  ProjectGridView view_;
  std::vector<engine::Ref<Card>> cards_;
  float designHeight_ = 0;  // the cell height the grid was made with
};

}  // namespace Zukiworks::Orrery
