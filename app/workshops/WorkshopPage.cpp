#include "app/workshops/WorkshopPage.h"

#include <algorithm>
#include <array>

#include "app/workshops/ModelEffects.h"
#include "app/workshops/RobotPart.h"
#include "app/workshops/RobotWorkshop.h"
#include "app/workshops/WorkshopBuild.h"
#include "app/workshops/WorkshopModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelView.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/layout/DeviceScaler.h"

namespace workshops {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Gallery units (the scroll content's): a build's cell inside its 650 x 800 pitch, the title band
// and the blocks above and below the grid.
constexpr Vector2 kCell{610, 760};
constexpr float kTitleBand = 110;
constexpr float kHeaderHeight = 250, kBannerHeight = 190, kFooterHeight = 170;
constexpr float kRowWidth = 1900;

// Millimetres of the page's frame.
constexpr float kMargin = kit::Size::PadMm;
constexpr float kTopBar = kit::Size::TapMm + 2 * kit::Size::GapMm;  // back, caption, how-to
constexpr float kPartsWidth = 34;                                    // the parts list column
constexpr float kControlsWidth = 46;                                 // slider, text and button column
constexpr Vector2 kEntryMm{14, 7};                                   // one row of the parts list
constexpr float kHowToWidth = 44;
constexpr float kBesideModel = kMargin + kControlsWidth + kPartsWidth + 2 * kit::Size::GapMm;  // right of the model

RectTransform* Rect(GameObject* o) { return o->rectTransform<RectTransform>(); }

// A rectangle of the scroll content with its size in gallery units, centred on its position.
GameObject* ContentRect(GameObject* parent, const std::string& name, Vector2 size) {
  auto* o = kit::Node(parent, name);
  auto* r = Rect(o);
  r->SetAnchors({0.5f, 1}, {0.5f, 1});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(size);
  return o;
}

// A text of the scroll content: sized in gallery units about a point anchor, so that the gallery
// can keep its letters at their real size (RobotWorkshopView::texts).
engine::Text* ContentLabel(GameObject* parent, kit::LabelDef def, Vector2 anchor, Vector2 size, RobotWorkshopView& view) {
  def.place = {.anchorMin = anchor, .anchorMax = anchor};
  auto* label = kit::Label(parent, def);
  auto* r = Rect(label->gameObject());
  r->SetPivot(anchor);
  r->SetAnchoredPosition({0, 0});
  r->SetSizeDelta(size);
  view.texts.push_back(r->ref<RectTransform>());
  return label;
}

// A block of text above, inside or below the grid.
engine::RectTransform* TextBlock(GameObject* content, const std::string& name, const char* key, float height, bool card, RobotWorkshopView& view) {
  auto* o = ContentRect(content, name, {kRowWidth, height});
  GameObject* holder = o;
  if (card) holder = kit::Panel(o, {.name = "Card", .place = {.offsetMinMm = {0, 1}, .offsetMaxMm = {0, -1}}})->gameObject();
  ContentLabel(holder, {.name = "Text", .text = kit::Text::Key(key), .colour = card ? kit::Palette::Ink() : kit::Palette::InkSoft(), .wrap = true},
               {0.5f, 0.5f}, {kRowWidth - 60, height - 20}, view);
  return Rect(o);
}

// A small 3D picture of a part, for the parts-list entries that have no module icon.
void PartPicture(GameObject* parent, const PartRecord& part, float sizeMm) {
  auto* holder = kit::Node(parent, "Picture", kit::Fixed(sizeMm, sizeMm));
  auto* view = holder->AddComponent<engine::ModelView>();
  view->raycastTarget = false;
  auto* pose = GameObject::Create("Pose", holder);
  const float extent = std::max({part.size.x, part.size.y, part.size.z});
  const float scale = kit::Mm(parent, sizeMm) * 0.6f / extent;
  pose->transform().SetLocalScale({scale, scale, scale});
  pose->transform().SetLocalRotation(engine::Quaternion::Euler(-25, -35, 0) * engine::Quaternion::Euler(part.rotation));
  MakePartModel(*pose->AddComponent<engine::MeshRenderer>(), part);
}

struct EntryLook {
  const char* sprite;  // empty: a 3D picture of `part`
  PartRecord part;
};
PartRecord Passive(PartLook look, PartShape shape, Vector3 size, Vector3 rotation = {}) {
  PartRecord p;
  p.look = look;
  p.shape = shape;
  p.size = size;
  p.rotation = rotation;
  return p;
}
PartRecord LightSensor() {
  PartRecord p;
  p.type = ModuleType::Lightsensor;
  p.size = {0.5f, 0.3f, 0.4f};
  return p;
}
const std::array<EntryLook, kPartsEntries>& EntryLooks() {
  static const std::array<EntryLook, kPartsEntries> looks = {{
      {"module_motor", {}}, {"module_servo", {}}, {"module_led", {}}, {"module_matrix", {}},
      {"module_ir", {}}, {"module_camera", {}}, {"module_button", {}}, {"", LightSensor()},
      {"module_meteo", {}}, {"module_ultrasonic", {}}, {"module_motion", {}},
      {"", Passive(PartLook::Connector, PartShape::Box, {0.6f, 0.2f, 0.2f})},
      {"", Passive(PartLook::Connector, PartShape::Box, {0.6f, 0.06f, 0.3f})},
      {"", Passive(PartLook::Frame, PartShape::Cylinder, {0.16f, 0.6f, 0.16f}, {0, 0, 90})},
      {"", Passive(PartLook::Wheel, PartShape::Cylinder, {0.7f, 0.22f, 0.7f}, {0, 0, 90})},
      {"", Passive(PartLook::Wheel, PartShape::Cylinder, {0.45f, 0.16f, 0.45f}, {0, 0, 90})},
  }};
  return looks;
}

GameObject* PartsList(GameObject* root, RobotWorkshopView& view) {
  auto* card = kit::Panel(root, {.name = "Blocks",
                                 .place = {.anchorMin = {1, 0}, .anchorMax = {1, 1},
                                           .offsetMinMm = {-kMargin - kControlsWidth - kit::Size::GapMm - kPartsWidth, kMargin},
                                           .offsetMaxMm = {-kMargin - kControlsWidth - kit::Size::GapMm, -kTopBar}}});
  auto* grid = card->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({kit::Mm(root, kEntryMm.x), kit::Mm(root, kEntryMm.y)});
  grid->SetSpacing({kit::Mm(root, 1), kit::Mm(root, 1)});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  const int pad = static_cast<int>(kit::Mm(root, 1.5f));
  grid->SetPadding({pad, pad, pad, pad});
  grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
  for (int i = 0; i < kPartsEntries; ++i) {
    const EntryLook& look = EntryLooks()[static_cast<std::size_t>(i)];
    auto* row = kit::Group(card->gameObject(), "Entry" + std::to_string(i),
                           {.axis = kit::Axis::Row, .spacingMm = 1, .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
    // The count comes first among the entry's texts: the parts list writes "x2" into it.
    if (*look.sprite) kit::Picture(row, {.name = "Picture", .sprite = look.sprite, .box = kit::Fixed(6, 6)});
    else PartPicture(row, look.part, 6);
    kit::Label(row, {.name = "Count", .text = kit::Text::Plain("x1"), .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleLeft,
                     .bold = true, .box = {.widthMm = 7, .heightMm = 6, .flexibleWidth = 1}});
    view.entries[static_cast<std::size_t>(i)] = row->ref();
  }
  return card->gameObject();
}

}  // namespace

WorkshopBuild* BuildWorkshopBuild(GameObject* content, const BuildRecord& record) {
  RobotWorkshopView unused;
  return BuildWorkshopBuild(content, record, unused);
}

WorkshopBuild* BuildWorkshopBuild(GameObject* content, const BuildRecord& record, RobotWorkshopView& view) {
  auto* o = ContentRect(content, "Build_" + record.id, kCell);
  // The build's own rectangle takes taps and drags (in the detail view it grows over the page).
  auto* hit = o->AddComponent<engine::Image>();
  hit->SetColor({1, 1, 1, 0});
  auto* shadow = kit::Picture(o, {.name = "Shadow", .sprite = "shadow", .colour = kit::Palette::Backdrop(), .preserveAspect = false});
  auto* shadowRect = Rect(shadow->gameObject());
  shadowRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  shadowRect->SetSizeDelta({kCell.x * 0.8f, 110});
  shadowRect->SetAnchoredPosition({0, -kCell.y * 0.5f + kTitleBand + 70});

  auto* drawn = kit::Node(o, "View");
  drawn->AddComponent<engine::ModelView>()->raycastTarget = false;
  // The model's parent: its origin is the turning point, one model unit is kModelUnits gallery units.
  auto* root = GameObject::Create("ModelRoot", o);
  root->transform().SetLocalPosition({0, kTitleBand / 2, 0});
  root->transform().SetLocalScale({kModelUnits, kModelUnits, kModelUnits});
  auto* model = GameObject::Create("Model", root);
  drawn->GetComponent<engine::ModelView>()->model = root->ref();

  auto* marks = kit::Node(o, "Checkmarks");
  std::vector<GameObject*> parts;
  for (std::size_t i = 0; i < record.parts.size(); ++i) {
    const PartRecord& p = record.parts[i];
    auto* part = GameObject::Create(p.name.empty() ? "Part" + std::to_string(i) : p.name, model);
    parts.push_back(part);
    part->transform().SetLocalRotation(engine::Quaternion::Euler(p.rotation));
    MakePartModel(*part->AddComponent<engine::MeshRenderer>(), p);
    if (p.look == PartLook::MainBlock) part->AddComponent<MainBlockLed>();
    RobotPartDef def{.assembly = p.assembly, .offset = p.offset, .type = p.type, .index = p.index, .type3 = p.type3, .index3 = p.index3};
    if (p.checkmark) {
      auto* mark = kit::Picture(marks, {.name = "Check" + std::to_string(i), .sprite = "check", .colour = kit::Palette::Green()});
      auto* markRect = Rect(mark->gameObject());
      markRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      markRect->SetSizeDelta({70, 70});
      // Shown once the robot reports the module.
      mark->gameObject()->SetActive(false);
      def.checkmark = mark->gameObject()->ref();
    }
    part->AddComponent<RobotPart>(def);
    part->transform().SetLocalPosition(p.offset * RobotPart::Step3);
  }
  marks->SetActive(false);
  // Cables between parts (the list checked that each names another part of the build).
  for (std::size_t i = 0; i < record.parts.size(); ++i) {
    if (record.parts[i].wire.empty()) continue;
    for (std::size_t j = 0; j < record.parts.size(); ++j)
      if (j != i && record.parts[j].name == record.parts[i].wire) {
        AddWire(model, parts[i], parts[j]);
        break;
      }
  }

  auto* title = ContentLabel(o, {.name = "Title", .text = kit::Text::Key(record.title), .bold = true}, {0.5f, 0},
                             {RobotWorkshop::WorkshopWidth - 10, kTitleBand}, view);  // as wide as the pitch: titles are not tapped

  return o->AddComponent<WorkshopBuild>(record, WorkshopBuildView{.model = model->transform().ref<engine::Transform>(),
                                                                  .shadow = shadowRect->ref<RectTransform>(),
                                                                  .title = title->ref<engine::Text>(),
                                                                  .checkmarks = marks->ref()});
}

RobotWorkshop* BuildWorkshopPage(GameObject* page, GameObject* navigation) {
  return BuildWorkshopPage(page, navigation, LoadWorkshopList());
}

RobotWorkshop* BuildWorkshopPage(GameObject* page, GameObject* navigation, const WorkshopList& list) {
  auto* root = kit::Node(page, "Workshops");
  RobotWorkshopView view;
  if (navigation) view.navigation = navigation->ref();

  // The gallery: a vertical scroll view under the top bar; its content holds the grid in gallery
  // units, scaled so that three columns fit the page's width and a row its height.
  auto* viewport = kit::Node(root, "Viewport");
  viewport->AddComponent<engine::RectMask>();
  viewport->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  auto* content = kit::Node(viewport, "Content");
  auto* contentRect = Rect(content);
  contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  contentRect->SetPivot({0.5f, 1});
  scroll->content = contentRect->ref<RectTransform>();
  scroll->viewport = Rect(viewport)->ref<RectTransform>();
  view.scrollRect = scroll->ref<engine::ScrollRect>();
  view.galleryViewport = {{0, 0}, {0, -kit::Mm(page, kTopBar)}};
  view.detailViewport = {{kit::Mm(page, kMargin), kit::Mm(page, kMargin)},
                         {-kit::Mm(page, kBesideModel), -kit::Mm(page, kTopBar)}};
  view.detailViewport.offsetMin.y = kit::Mm(page, kMargin + kit::Size::TapMm + kit::Size::GapMm);  // above the slider

  // A small screen has no room for the intro line above the grid: the first row's titles come first.
  if (!DeviceScaler::SmallScreen()) view.header = TextBlock(content, "Header", "workshop.header", kHeaderHeight, false, view)->ref<RectTransform>();
  for (const BuildRecord& r : list.builds) view.builds.push_back(BuildWorkshopBuild(content, r, view)->ref<WorkshopBuild>());
  view.banner = TextBlock(content, "Banner", "workshop.banner", kBannerHeight, true, view)->ref<RectTransform>();
  view.footer = TextBlock(content, "Footer", "workshop.footer", kFooterHeight, false, view)->ref<RectTransform>();

  // The top bar: the page's picture and caption in the gallery; back, caption and how-to in the detail view.
  const float barY = -kit::Size::GapMm;
  auto topLeft = [&](float x, float widthMm) {
    return kit::Place{.anchorMin = {0, 1}, .anchorMax = {0, 1}, .offsetMinMm = {x, barY - kit::Size::TapMm}, .offsetMaxMm = {x + widthMm, barY}};
  };
  // Everything only the detail view shows.
  auto* detail = kit::Node(root, "Detail");
  auto* icon = kit::Picture(root, {.name = "Icon", .sprite = "tab_workshop", .colour = kit::Palette::Navy(), .place = topLeft(kMargin, kit::Size::TapMm)});
  view.icon = icon->gameObject()->ref();
  auto back = kit::Button(detail, {.name = "Back", .text = kit::Text::Key("workshop.back"), .icon = "close_dark", .role = kit::Role::Quiet, .iconMm = 5, .tintIcon = false,
                                 .place = topLeft(kMargin, 30)});
  view.backButton = back.button->gameObject()->ref();
  auto howTo = kit::Button(detail, {.name = "HowTo", .text = kit::Text::Key("workshop.how_to"), .icon = "robot", .iconMm = 6,
                                  .place = {.anchorMin = {1, 1}, .anchorMax = {1, 1},
                                            .offsetMinMm = {-kMargin - kHowToWidth, barY - kit::Size::TapMm}, .offsetMaxMm = {-kMargin, barY}}});
  view.howTo = howTo.button->gameObject()->ref();
  // The caption sits beside the picture in the gallery; the detail view centres it (x = 0) between
  // the back and how-to buttons. Its width is the room between them.
  const float beside = kMargin + kit::Size::TapMm + kit::Size::GapMm;  // its left edge in the gallery
  const float between = kMargin + kHowToWidth + kit::Size::GapMm;       // the room kept at each side
  auto* caption = kit::Label(root, {.name = "Caption", .style = kit::TextStyle::Title, .bold = true,
                                    .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1},
                                              .offsetMinMm = {beside, barY - kit::Size::TapMm},
                                              .offsetMaxMm = {-(2 * between - beside), barY}}});
  view.caption = caption->ref<engine::Text>();

  view.blocks = PartsList(detail, view)->ref();

  // Under the model, how far apart it is: the slider runs from apart (left) to built (right).
  auto* sliderRow = kit::Group(detail, "Assembly", {.axis = kit::Axis::Row, .spacingMm = 1, .expandCross = false});
  {
    auto* r = Rect(sliderRow);
    r->SetAnchors({0, 0}, {1, 0});
    r->SetOffsetMin({kit::Mm(page, kMargin), kit::Mm(page, kMargin)});
    r->SetOffsetMax({-kit::Mm(page, kBesideModel), kit::Mm(page, kMargin + kit::Size::TapMm)});
  }
  kit::Picture(sliderRow, {.name = "Apart", .sprite = "modules", .box = kit::Fixed(6, 6)});
  auto slider = kit::Slider(sliderRow, {.name = "Slider", .min = 0, .max = 1,
                                        .box = {.heightMm = kit::Size::TapMm, .minWidthMm = 20, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  kit::Picture(sliderRow, {.name = "Together", .sprite = "robot", .box = kit::Fixed(6, 6)});
  // The slider stretches its handle over its height: the row is one handle high, so the handle stays round.
  slider.handle->SetSizeDelta({slider.handle->sizeDelta().x, 0});
  view.slider = slider.slider->ref<engine::Slider>();

  // At the right, the button that opens the build's program and, under it, what is still missing.
  auto* controls = kit::Group(detail, "Controls", {.spacingMm = 1, .align = engine::TextAnchor::LowerCenter});
  {
    auto* r = Rect(controls);
    r->SetAnchors({1, 0}, {1, 1});
    r->SetOffsetMin({-kit::Mm(page, kMargin + kControlsWidth), kit::Mm(page, kMargin)});
    r->SetOffsetMax({-kit::Mm(page, kMargin), -kit::Mm(page, kTopBar)});
  }
  auto code = kit::Button(controls, {.name = "CodeButton", .text = kit::Text::Key("workshop.start"), .role = kit::Role::Main,
                                     .box = {.heightMm = kit::Size::MainTapMm, .minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm}});
  view.codeButton = code.button->ref<engine::Button>();
  auto* under = kit::Label(controls, {.name = "UnderButton", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                                      .box = {.heightMm = 4.5f}});
  view.underButton = under->ref<engine::Text>();
  view.controls = detail->ref();

  detail->SetActive(false);  // the gallery view's face until a build is chosen
  auto* workshop = root->AddComponent<RobotWorkshop>(view, list.howToUrl);
  kit::Bind(back.button->onClick, workshop, &RobotWorkshop::SelectBuild, -1);
  kit::Bind(howTo.button->onClick, workshop, &RobotWorkshop::OpenHowTo);
  kit::Bind(code.button->onClick, workshop, &RobotWorkshop::StartCode);
  kit::Bind(slider.slider->onValueChanged, workshop, &RobotWorkshop::AssemblyChanged);
  return workshop;
}

}  // namespace workshops
