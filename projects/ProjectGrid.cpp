/*
 * Fills a grid with one card per saved project and opens the editor for a chosen one. Start sizes
 * the cells and calls RefreshCards, which loads the records and has MakeCard build a cell and a
 * card for those not shown yet. `shownPaths` outlives the single grid and decides which cards grow
 * in, while `cards_` holds the cards of this grid. The Load overloads end in one private Load,
 * which fills the hand-over state before it opens the screen.
 */
#include "projects/ProjectGrid.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "projects/AnalyticsSink.h"
#include "projects/Card.h"
#include "projects/Project.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/render/PictureLoader.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/ScrollRect.h"
#include "ui/drag/Chaser.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace Zukiworks::Orrery {
namespace {

// The projects shown in this run, per kind of project (folder and root element); a kind without
// an entry has not been refreshed yet in this run.
std::map<std::string, std::vector<std::string>> shownPaths;
const engine::StaticState::Registrar kRegistered("projects.paths", [] { shownPaths.clear(); });

// Folder and root together make the key, so two kinds that share a folder but differ in their root
// keep separate lists.
std::string KindOf(const ProjectFormat& format) { return format.folder + "|" + format.root; }

}  // namespace

// `format` is kept by reference and must outlive the grid.
ProjectGrid::ProjectGrid(ProjectGridDef def, const ProjectFormat& format) : def_(std::move(def)), format_(format) {
  if (!def_.slot) def_.slot = &Project::current;
}

void ProjectGrid::Bind(const ProjectGridView& view) {
  view_ = view;
  kit::CheckRequired(*this);
  if (auto* button = kit::Ref(view_.newProject, "ProjectGrid.newProject")) kit::Bind(button->onClick, this, &ProjectGrid::NewProject);
}

void ProjectGrid::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ProjectGrid.container", view_.container);
  kit::Need(out, "ProjectGrid.newProject", view_.newProject);
}

void ProjectGrid::Start() {
  RecalculateCardSize();
  RefreshCards();
}

void ProjectGrid::RecalculateCardSize() {
  auto* grid = view_.container.Get();
  if (!grid) return;
  auto* rect = grid->gameObject()->rectTransform<engine::RectTransform>();
  const int columns = grid->constraintCount();
  const auto& pad = grid->padding();
  const float width = rect->rect().width - static_cast<float>(pad.left + pad.right);
  // For example, 1000 wide after padding, with 3 columns and a spacing of 20: (1000 - 40) / 3 =
  // 320.
  const float cell = (width - grid->spacing().x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  // Taken once, because SetCellSize below overwrites cellSize: read again later, a height lowered
  // for a short view would pass for the design height and the cards would never grow back.
  if (designHeight_ <= 0) designHeight_ = grid->cellSize().y;
  float height = designHeight_;
  if (auto* scroll = grid->gameObject()->GetComponentInParent<engine::ScrollRect>()) {
    const engine::RectTransform* view = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->gameObject()->rectTransform<engine::RectTransform>();
    // One spacing is kept free: a view 500 high with a spacing of 20 leaves 480, so a design
    // height of 600 is lowered to 480. A view without height is ignored.
    const float room = view ? view->rect().height - grid->spacing().y : 0;
    if (room > 0) height = std::min(height, room);
  }
  const engine::Vector2 size{cell > 0 ? cell : grid->cellSize().x, height};
  // This also runs from OnRectTransformDimensionsChange, so an unchanged size is not set again. A
  // width that came out at zero or less keeps the present cell width.
  if (size != grid->cellSize()) grid->SetCellSize(size);
}

std::vector<Card*> ProjectGrid::cards() const {
  std::vector<Card*> out;
  for (const auto& card : cards_)
    if (Card* c = card.Get(); c && !c->gameObject()->IsDestroying()) out.push_back(c);
  // A card's place is the sibling index of the cell its chaser follows, not its own. A card
  // without a target gets a huge index and sorts last.
  auto cell = [](Card* c) {
    auto* chaser = c->gameObject()->GetComponent<Chaser>();
    auto* target = chaser ? chaser->target.Get() : nullptr;
    return target ? target->gameObject()->siblingIndex() : 1 << 30;
  };
  std::stable_sort(out.begin(), out.end(), [&](Card* a, Card* b) { return cell(a) < cell(b); });
  return out;
}

void ProjectGrid::RefreshCards() {
  if (!view_.container.Get()) return;
  const auto records = LoadRecords();
  const std::string kind = KindOf(format_);
  // Must come before the lookup with [] below, which creates the entry and would make every
  // refresh look like a later one.
  const bool first = !shownPaths.contains(kind);
  auto& paths = shownPaths[kind];
  // Drops the cards that are gone; the search below dereferences each remaining ref without a
  // test.
  std::erase_if(cards_, [](const engine::Ref<Card>& c) { return !c.Get(); });
  int position = 1;  // after the new-project control
  for (const auto& record : records) {
    const bool shown = std::any_of(cards_.begin(), cards_.end(), [&](const engine::Ref<Card>& c) { return c.Get()->xml().path == record->path; });
    if (shown) continue;
    // `shown` asks whether this grid has the card, `seen` whether any grid had it in this run. A
    // grid built anew thus makes its known cards without the growing animation.
    const bool seen = std::find(paths.begin(), paths.end(), record->path) != paths.end();
    try {
      MakeCard(*record, position, !seen && !first);
      // Counts only cards made now, so new ones line up from index 1 and push the older cells
      // back. A card that failed takes no number.
      ++position;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("ProjectController Start exception: ") + e.what());
      continue;
    }
    // Noted only after MakeCard succeeded, so a project whose card failed is still new at the next
    // refresh.
    if (!seen) paths.push_back(record->path);
  }
}

void ProjectGrid::MakeCard(const ProjectXml& record, int position, bool grow) {
  // Exceptions from here on are caught in RefreshCards, which logs them and goes on with the next
  // record.
  if (!def_.cardTemplate) throw std::logic_error("the grid has no card template");
  auto* container = view_.container.Get()->gameObject();
  // The cell holds the card's place in the grid; the card follows it (gliding when cells move).
  auto* cell = kit::Node(container, "Cell");
  cell->SetSiblingIndex(position);
  CardView view = def_.cardTemplate(cell);
  engine::GameObject* body = view.root.Get();
  if (!body) throw std::runtime_error("the card template made no card");
  auto* bodyRect = body->rectTransform<engine::RectTransform>();
  bodyRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  bodyRect->SetPivot({0.5f, 0.5f});
  kit::SetBox(body, {.ignoreLayout = true});  // it leaves the cell for the container at its start
  auto* chaser = body->AddComponent<Chaser>();
  chaser->target = cell->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();

  const std::string previewPath = format_.PreviewPath(record.path);
  // The card gets its own clone, since the loaded records are freed when RefreshCards ends.
  Card* card = AddCard(body, std::move(view), record.Clone());
  card->SetName(record.name);
  card->SetDate(record.date);
  card->SetPreview(std::nullopt);  // the placeholder, until the picture is decoded off the main thread
  if (engine::Storage::Exists(previewPath)) {
    // The callback holds a ref rather than the pointer, because the card may be destroyed before
    // the picture arrives. Without a picture the placeholder stays.
    engine::PictureLoader::Load({.path = previewPath, .maxSide = kPreviewMaxSide}, [target = card->ref<Card>()](std::optional<engine::Bitmap> picture) {
      if (Card* c = target.Get(); c && picture) c->SetPreview(std::move(picture));
    });
  }
  cards_.push_back(card->ref<Card>());
  if (grow) card->ShowAnimation();
}

Card* ProjectGrid::AddCard(engine::GameObject* body, CardView view, std::unique_ptr<ProjectXml> xml) {
  return body->AddComponent<Card>(std::move(view), std::move(xml), ref<ProjectGrid>());
}

// Only the path is known here, so the lists of all kinds are searched. A project saved at the same
// path later counts as new and grows in.
void ProjectGrid::RemovePath(const std::string& path) {
  for (auto& [kind, paths] : shownPaths) std::erase(paths, path);
}

void ProjectGrid::LoadProject(const ProjectXml* xml) { Load(xml, std::nullopt, std::nullopt, nullptr); }
void ProjectGrid::LoadWorkshop(const std::string& name, const std::string& id) { Load(nullptr, name, std::nullopt, &id); }
void ProjectGrid::LoadTutorial(const std::string& name, const std::string& id) { Load(nullptr, std::nullopt, name, &id); }

void ProjectGrid::Load(const ProjectXml* xml, std::optional<std::string> workshop, std::optional<std::string> tutorial, const std::string* id) {
  HandOver(*def_.slot, xml);
  // A grid with its own slot fills Project::current too, so that no earlier project remains there.
  if (def_.slot != &Project::current) HandOver(Project::current, xml);
  const bool fresh = !xml && !id;  // a new project, not a workshop or tutorial
  // A saved project whose id cannot be parsed gets the empty id; a workshop or tutorial with such
  // an id gets a new one, as a new project does.
  if (xml) Project::id = engine::Guid::ParseOr(xml->id, {});
  else if (auto parsed = id ? engine::Guid::Parse(*id) : std::nullopt) Project::id = *parsed;
  else Project::id = engine::Guid::New();
  if (auto* sink = AnalyticsSink::Instance()) {
    // A new project is reported as created before it is reported as entered, both under the id set
    // above.
    if (fresh) sink->ProjectCreate(Project::id);
    sink->ProjectEnter(Project::id);
  }
  // Both are assigned on every opening, empty values included, so a workshop opened earlier does
  // not linger when a saved project follows. LoadScene comes last because the state must be
  // complete before the editor's screen is requested.
  handover::workshop = std::move(workshop);
  handover::tutorial = std::move(tutorial);
  LoadScene();
}

void ProjectGrid::LoadScene() {
  if (def_.editorScreen.empty()) {
    engine::Log::Warning("ProjectGrid: no editor screen to open");
    return;
  }
  engine::Scene::LoadScreen(def_.editorScreen);
}

}  // namespace Zukiworks::Orrery
