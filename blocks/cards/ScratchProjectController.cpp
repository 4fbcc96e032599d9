/*
 * Builds the hub's block page: the grid of program cards, a row of tools above them and the
 * download panel. BuildBlockProjectsPage makes the grid's parts first, puts the controller on
 * their container and binds the two together. It then hands the controller to BuildDownloader,
 * whose panel refreshes the cards through it after a download is stored. The tools' button opens
 * the panel, and the panel's own Close button hides it.
 */
#include "blocks/cards/ScratchProjectController.h"

#include <string>

#include "blocks/cards/ScratchDownloader.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "blocks/editor/ScratchProject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Raycaster.h"
#include "projects/ProjectPage.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/KeepInView.h"

namespace scratch {
namespace {

using engine::GameObject;

// The widgets are made first and their handles gathered in a view, because ScratchDownloader takes
// the view in its constructor. `grid` may be null: the panel then works the same but refreshes no
// cards.
ScratchDownloader* BuildDownloader(GameObject* parent, Zukiworks::Orrery::ProjectGrid* grid) {
  // A layer of its own over the page, so that its dimmed backdrop covers the whole screen (the tab
  // bar too) and takes every touch outside the panel.
  GameObject* layer = kit::Node(parent, "Downloader", {.ignoreLayout = true});
  auto* canvas = layer->AddComponent<engine::Canvas>();
  // With the override the canvas uses its own sorting order, the pop-up layer's, instead of its
  // place under the page.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kit::kPopUpLayer);
  layer->AddComponent<engine::GraphicRaycaster>();
  auto* backdrop = kit::Panel(layer, {.name = "Backdrop", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true,
                                      .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}}});
  // Both anchors lie at the layer's centre, so the offsets alone give the size: -45 to 45 by -20
  // to 20 is a card of 90 by 40 mm.
  GameObject* card = kit::Card(layer, {.name = "Card", .group = {.spacingMm = 2, .padMm = 3},
                                       .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-45, -20}, .offsetMaxMm = {45, 20}}});
  layer->AddComponent<kit::KeepInView>(card->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                                       backdrop->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
  kit::Label(card, {.name = "Title", .text = kit::Text::Key("scratch.download.title"), .style = kit::TextStyle::Title, .box = {.heightMm = 7}});
  // The boxes sit on the code field: a tap anywhere on them focuses it.
  auto* field = kit::Panel(card, {.name = "ShareCode", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true, .box = {.heightMm = 12}});
  // Ten boxes leave nine gaps of 1.5 mm, 13.5 mm in all, and share the rest of the row through
  // their equal flexible widths.
  kit::AddGroup(field->gameObject(), {.axis = kit::Axis::Row, .spacingMm = 1.5f, .expandMain = true});
  ScratchDownloaderView view{.root = layer->ref()};
  for (std::size_t i = 0; i < ScratchDownloader::CodeDigits; ++i) {
    auto* box = kit::Panel(field->gameObject(), {.name = "Digit" + std::to_string(i), .colour = kit::Palette::Field(), .box = {.flexibleWidth = 1}});
    // A box that took the tap itself would keep it from the field panel underneath, which carries
    // the InputField.
    box->raycastTarget = false;
    auto* digit = kit::Label(box->gameObject(), {.name = "Number", .style = kit::TextStyle::Value});
    // The order matters: CodeChanged writes character i of the code into numbers[i], so the boxes
    // must be added from left to right.
    view.numbers.push_back(digit->ref<engine::Text>());
  }
  // The input field writes its text into this label, which is transparent because the boxes show
  // the digits, and outside the layout so that it takes no room in their row.
  auto* hidden = kit::Label(field->gameObject(), {.name = "Typed", .colour = engine::Color::Clear(), .box = {.ignoreLayout = true}});
  auto* input = field->gameObject()->AddComponent<engine::InputField>();
  input->textComponent = hidden->ref<engine::Text>();
  input->contentType = engine::InputField::ContentType::IntegerNumber;
  input->characterLimit = static_cast<int>(ScratchDownloader::CodeDigits);
  view.code = input->ref<engine::InputField>();
  GameObject* buttons = kit::Group(card, "Buttons", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true},
                                   {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  auto close = kit::Button(buttons, {.name = "Close", .text = kit::Text::Key("scratch.cancel"), .role = kit::Role::Secondary,
                                     .box = {.minWidthMm = 24, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto get = kit::Button(buttons, {.name = "Get", .text = kit::Text::Key("scratch.download.get"), .role = kit::Role::Main,
                                   .box = {.minWidthMm = 24, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  view.get = get.button->ref<engine::Button>();
  view.waiting = kit::WaitingRow(card, "Download", {buttons})->ref<kit::PendingRequest>();
  // The callback keeps a reference to the grid, not a pointer, so a download that ends after the
  // grid is gone refreshes nothing.
  view.downloaded = [g = grid ? grid->ref<Zukiworks::Orrery::ProjectGrid>() : engine::Ref<Zukiworks::Orrery::ProjectGrid>{}] {
    if (auto* p = g.Get()) p->RefreshCards();
  };
  // The view is moved into the component, so every handle must be filled in before this line.
  // Close is bound afterwards because it needs the component.
  auto* downloader = layer->AddComponent<ScratchDownloader>(std::move(view));
  kit::Bind(close.button->onClick, downloader, &ScratchDownloader::Hide);
  return downloader;
}

}  // namespace

// The card takes over the view and the program's XML, and gets only a reference back to this grid.
Zukiworks::Orrery::Card* ScratchProjectController::AddCard(engine::GameObject* body, Zukiworks::Orrery::CardView view,
                                                           std::unique_ptr<Zukiworks::Orrery::ProjectXml> xml) {
  return body->AddComponent<ScratchCard>(std::move(view), std::move(xml), ref<Zukiworks::Orrery::ProjectGrid>());
}

void BuildBlockProjectsPage(GameObject* content, const Zukiworks::Orrery::CardCrossMaker& cross) {
  kit::AddGroup(content, {.spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::UpperCenter});
  GameObject* gridArea = kit::Node(content, "Grid", kit::Grow());
  // The definition serves twice: BuildGridParts lays the widgets out from it, and the controller
  // below gets its screen, slot and card template.
  Zukiworks::Orrery::ProjectPageDef def{
      .editorScreen = std::string(kScreenName),
      .slot = &handover::scratchProject,
      .cardTemplate = Zukiworks::Orrery::WithCross(Zukiworks::Orrery::StandardCardTemplate({.placeholderSprite = "tab_blocks"}), cross)};
  Zukiworks::Orrery::ProjectGridView parts = Zukiworks::Orrery::detail::BuildGridParts(gridArea, def);
  auto* grid = parts.container.Get()->gameObject()->AddComponent<ScratchProjectController>(
      Zukiworks::Orrery::ProjectGridDef{.editorScreen = def.editorScreen, .slot = def.slot, .cardTemplate = def.cardTemplate});
  // The controller sits on the container, which is itself one of the parts, so the parts are built
  // first and bound once the controller exists.
  grid->Bind(parts);
  // The tools scroll with the cards: on a short screen the whole card shows once they are out of view.
  GameObject* row = kit::Group(parts.container.Get()->gameObject()->parent(), "Tools",
                               {.axis = kit::Axis::Row, .align = engine::TextAnchor::MiddleRight, .expandCross = false},
                               {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm});
  // The cards' container is already a child of this parent, so without this the tools would come
  // after the cards.
  row->SetAsFirstSibling();
  auto get = kit::Button(row, {.name = "GetShared", .text = kit::Text::Key("scratch.download.open"), .role = kit::Role::Quiet,
                               .box = {.minWidthMm = 40, .minHeightMm = kit::Size::TapMm}});
  // The panel hangs under the page's content but ignores its layout, so it takes no space in the
  // column above.
  ScratchDownloader* downloader = BuildDownloader(content, grid);
  kit::Bind(get.button->onClick, downloader, &ScratchDownloader::Show);
}

}  // namespace scratch
