/*
 * Runs a page that shows robot builds as a scrolling gallery or one of them in detail. The rest
 * follows selected, which is -1 for the gallery and otherwise an index into view_.builds;
 * SelectBuild changes it, switches the controls and moves the builds. RefreshBuilds works out the
 * grid in positions, and DetailPosition derives the detail places from it, so the grid has to
 * exist before a build is chosen. Reports from the robot and language changes refresh the texts or
 * the grid, and StartCode hands the chosen build to the editor once no required module is missing.
 */
#include "app/workshops/RobotWorkshop.h"

#include <bit>
#include <cmath>

#include "app/workshops/WorkshopBuild.h"
#include "app/workshops/WorkshopServices.h"
#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"
#include "ui/layout/DeviceScaler.h"
#include "ui/localization/Vocabulary.h"

using engine::Vector3;
using Zukiworks::Localization::Vocabulary;

namespace {

// The order must match the first values of PartsEntry: RefreshBlocks uses one number both as the
// index here and as the entry to fill.
constexpr std::array<ModuleType, kModuleEntries> kEntryTypes = {
    ModuleType::Motor,  ModuleType::Servo,       ModuleType::LedRgb, ModuleType::LedMatrix,
    ModuleType::Ir,     ModuleType::Camera,      ModuleType::Button, ModuleType::Lightsensor,
    ModuleType::Meteo,  ModuleType::Ultrasonic,  ModuleType::Motion,
};

// A missing element counts as height 0, so the layout closes up where it would have been.
float Height(const engine::Ref<engine::RectTransform>& r) { return r.Get() ? r.Get()->rect().height : 0; }

std::string Replace(std::string text, const std::string& value) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void RobotWorkshop::Awake() { kit::CheckRequired(*this); }

void RobotWorkshop::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "RobotWorkshop.backButton", view_.backButton);
  kit::Need(out, "RobotWorkshop.codeButton", view_.codeButton);
  kit::Need(out, "RobotWorkshop.slider", view_.slider);
  kit::Need(out, "RobotWorkshop.caption", view_.caption);
  kit::Need(out, "RobotWorkshop.icon", view_.icon);
  kit::Need(out, "RobotWorkshop.underButton", view_.underButton);
  kit::Need(out, "RobotWorkshop.scrollRect", view_.scrollRect);
  kit::Need(out, "RobotWorkshop.blocks", view_.blocks);
  kit::Need(out, "RobotWorkshop.howTo", view_.howTo);
  for (int i = 0; i < kPartsEntries; ++i) kit::Need(out, "RobotWorkshop.entries[" + std::to_string(i) + "]", view_.entries[static_cast<std::size_t>(i)]);
}

void RobotWorkshop::Start() {
  positions.assign(view_.builds.size(), Vector3{});
  // The viewport gets its gallery place first, because FitContent measures it to find the scale.
  PlaceViewport(true);
  textSizes_.clear();
  // The sizes as built are kept because FitContent works from them; starting from the current size
  // would shrink or grow the texts further with each call. An empty slot gets an entry too, which
  // keeps the indices in step with view_.texts.
  for (auto& t : view_.texts) textSizes_.push_back(t.Get() ? t.Get()->sizeDelta() : engine::Vector2{});
  FitContent();
  RefreshBuilds();
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([this](const std::vector<std::uint8_t>& c) { ZukiConfigurationEvent(c); });
  firmware_ = ZukiInterface::FirmwareVersionEvent.Subscribe([this](const std::string&) { RefreshBuilds(); });
  // The texts made from a number or a title follow the language like the keyed ones.
  language_ = Vocabulary::Instance().LanguageChangedEvent.Subscribe([this](auto) {
    ShowCaption();
    ZukiConfigurationEvent({});
  });
  // Remembered before the first ShowCaption, which sets x to 0 for a chosen build and needs the
  // original place again for the gallery.
  if (auto* caption = kit::Ref(view_.caption, "RobotWorkshop.caption")) captionLocalPosition = caption->transform().localPosition();
  ShowCaption();
}

void RobotWorkshop::OnDestroy() {
  configuration_.Reset();
  firmware_.Reset();
  language_.Reset();
}

WorkshopBuild* RobotWorkshop::build(int index) const {
  // The gallery's -1 gives null here, so callers can pass selected as it is and test only the
  // result.
  if (index < 0 || index >= static_cast<int>(view_.builds.size())) return nullptr;
  return view_.builds[static_cast<std::size_t>(index)].Get();
}

int RobotWorkshop::IndexOf(const WorkshopBuild* b) const {
  for (std::size_t i = 0; i < view_.builds.size(); ++i)
    if (view_.builds[i].Get() == b) return static_cast<int>(i);
  return -1;
}

void RobotWorkshop::FitContent() {
  auto* scroll = view_.scrollRect.Get();
  auto* content = scroll ? scroll->content.Get() : nullptr;
  auto* viewport = scroll ? scroll->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
  if (!content || !viewport) return;
  // Three columns across the view, and the header with the first row (and a glimpse of the next) down it.
  const engine::Vector2 size = viewport->rect().size();
  // The smaller ratio wins, so that both directions fit: 0.8 across and 0.6 down give 0.6.
  const float g = std::fmin(size.x / (Columns * WorkshopWidth + FitMargin), size.y / (Height(view_.header) + WorkshopHeight * VisibleRows));
  // Written as a negation so that NaN is turned away along with zero and negative values; the
  // texts below are scaled by 1 / g.
  if (!(g > 0)) return;  // not laid out: keep the scale it has
  content->SetLocalScale({g, g, 1});
  for (std::size_t i = 0; i < view_.texts.size() && i < textSizes_.size(); ++i)
    if (auto* t = view_.texts[i].Get()) {
      // The texts lie inside the scaled content, so the inverse scale keeps their letters at the
      // same size on screen. At g = 0.5 a text is scaled by 2 and its box halved, which leaves the
      // box covering the same area of the content.
      t->SetLocalScale({1 / g, 1 / g, 1});
      t->SetSizeDelta(textSizes_[i] * g);
    }
}

float RobotWorkshop::ContentScale() const {
  auto* scroll = view_.scrollRect.Get();
  auto* content = scroll ? scroll->content.Get() : nullptr;
  const float g = content ? content->localScale().x : 1;
  // Falls back to 1 because DetailPosition divides by the result.
  return g > 0 ? g : 1;
}

// Arranges the builds around the chosen one, which lands where it cancels the content's scroll
// offset. The others keep their direction at three times the distance, so the next column is 3 ×
// WorkshopWidth away. A build must be selected, since selected is used as an index.
Vector3 RobotWorkshop::DetailPosition(int i) const {
  auto* scroll = view_.scrollRect.Get();
  auto* content = scroll ? scroll->content.Get() : nullptr;
  const Vector3 c = content ? content->localPosition() : Vector3{};
  // The content's own position is in viewport units; the builds' are in the content's.
  return (positions[static_cast<std::size_t>(i)] - positions[static_cast<std::size_t>(selected)]) * 3.0f - c * (1 / ContentScale());
}

void RobotWorkshop::RefreshBuilds() {
  positions.resize(view_.builds.size());
  const float h = Height(view_.header);
  const bool gen3 = ZukiInterface::Zuki_3();
  // Counts only the builds shown so far. A hidden build gets a position as well, but the next one
  // takes the same cell, so the grid has no holes.
  int k = 0;
  for (std::size_t i = 0; i < view_.builds.size(); ++i) {
    WorkshopBuild* b = view_.builds[i].Get();
    if (!b) continue;
    // Builds from number BannerAfter on, counted from 0, move down by the banner's height to make
    // room for it.
    const float banner = k >= BannerAfter && view_.banner.Get() ? Height(view_.banner) : 0;
    // Columns 0, 1 and 2 become -1, 0 and 1 widths from the middle, and the added half puts a
    // build at the centre of its row. With three columns, k = 4 lands in the middle column, 1.5
    // workshop heights below the header.
    positions[i] = {static_cast<float>(k % Columns - 1) * WorkshopWidth,
                    -(std::floor(static_cast<float>(k) / Columns) + 0.5f) * WorkshopHeight - h - banner, 0};
    const bool shown = gen3 ? b->zw3 : b->zw2;
    b->gameObject()->SetActive(shown);
    if (shown) ++k;
    b->explodedRotation = engine::Quaternion::Euler(30, 0, 0) * engine::Quaternion::Euler(0, -30, 0);
    b->CalculateRequirement();
  }
  // Placed once every grid position is known: the detail view's places depend on the chosen one's.
  for (std::size_t i = 0; i < view_.builds.size(); ++i)
    if (WorkshopBuild* b = view_.builds[i].Get()) b->SetPosition(selected >= 0 ? DetailPosition(static_cast<int>(i)) : positions[i], false);
  shown_ = k;
  // A row that has been started counts in full: seven builds in three columns take three rows.
  const float rows = std::ceil(static_cast<float>(k) / Columns);
  // Needs more than BannerAfter builds, so the banner appears only if at least one build has moved
  // down for it.
  bannerShown_ = view_.banner.Get() && k > BannerAfter;
  const float banner = bannerShown_ ? Height(view_.banner) : 0;
  const float footer = Height(view_.footer);
  if (auto* scroll = kit::Ref(view_.scrollRect, "RobotWorkshop.scrollRect"))
    if (auto* content = scroll->content.Get()) content->SetSizeDelta({0, rows * WorkshopHeight + banner + h + footer});
  if (auto* header = view_.header.Get()) header->SetLocalPosition({0, -h / 2, 0});
  if (auto* b = view_.banner.Get()) {
    b->SetLocalPosition({0, -h - std::fmin(rows, 1.0f) * WorkshopHeight - banner / 2, 0});
    // A firmware report can arrive while a build is open, and the banner must stay hidden then.
    b->gameObject()->SetActive(bannerShown_ && selected < 0);
  }
  // Below the last shown row (the grid's rows count only shown builds, under header and banner).
  if (auto* f = view_.footer.Get()) f->SetLocalPosition({0, -h - banner - rows * WorkshopHeight - footer / 2, 0});
}

void RobotWorkshop::PlaceViewport(bool gallery) {
  auto* scroll = view_.scrollRect.Get();
  auto* viewport = scroll ? scroll->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
  if (!viewport) return;
  const ViewportPlace& place = gallery ? view_.galleryViewport : view_.detailViewport;
  viewport->SetOffsetMin(place.offsetMin);
  viewport->SetOffsetMax(place.offsetMax);
}

void RobotWorkshop::SelectBuild(int index) {
  // Choosing the same build again would restart its movement and the slider's run.
  if (index == selected) return;
  // An index whose build is gone is refused like one out of range, before any state has changed.
  if (index < -1 || index >= static_cast<int>(view_.builds.size()) || (index >= 0 && !build(index))) {
    engine::Log::Warning("RobotWorkshop.SelectBuild: no build " + std::to_string(index) + " among " +
                         std::to_string(view_.builds.size()) + "; the view stays as it is");
    return;
  }
  selected = index;
  const bool gallery = index < 0;
  // Kept on the return to the gallery, so that AssemblyChanged still reaches the build just left
  // while the slider runs back.
  if (!gallery) lastSelected = index;
  for (auto* r : {view_.header.Get(), view_.footer.Get()})
    if (r) r->gameObject()->SetActive(gallery);
  if (auto* b = view_.banner.Get()) b->gameObject()->SetActive(gallery && bannerShown_);
  if (auto* scroll = kit::Ref(view_.scrollRect, "RobotWorkshop.scrollRect")) {
    // The content has to stand still: the detail places are worked out from its position, and a
    // list still gliding would carry the builds away from them.
    scroll->StopMovement();
    scroll->SetEnabled(gallery);
  }
  for (auto* o : {view_.navigation.Get(), view_.icon.Get()})
    if (o) o->SetActive(gallery);
  for (auto* o : {view_.backButton.Get(), view_.blocks.Get(), view_.howTo.Get(), view_.controls.Get()})
    if (o) o->SetActive(!gallery);
  if (auto* b = kit::Ref(view_.codeButton, "RobotWorkshop.codeButton")) b->gameObject()->SetActive(!gallery);
  if (auto* s = kit::Ref(view_.slider, "RobotWorkshop.slider")) s->gameObject()->SetActive(!gallery);
  if (auto* t = kit::Ref(view_.underButton, "RobotWorkshop.underButton")) t->gameObject()->SetActive(!gallery);
  // Placed before the builds are moved, so the view already has its new bounds when they set off.
  PlaceViewport(gallery);
  ShowCaption();

  for (std::size_t i = 0; i < view_.builds.size(); ++i) {
    WorkshopBuild* b = view_.builds[i].Get();
    if (!b) continue;
    if (gallery) {
      b->SetPosition(positions[i], true);
      b->SetScale(b->nativeScale, true);
      b->SetRotation(WorkshopBuild::NativeRotation(), true);
      b->SetInteractable(false);
      b->SetTappable(true);
    } else {
      b->SetPosition(DetailPosition(static_cast<int>(i)), true);
      if (static_cast<int>(i) == index) {
        b->SetScale(DeviceScaler::SmallScreen() ? DetailScaleSmall : DetailScale, true);
        b->SetRotation(b->explodedRotation, true);
        b->SetInteractable(true);
      } else {
        b->SetInteractable(false);
        // Keeps the other builds from being tapped while one is open; the gallery branch turns
        // tapping on again.
        b->SetTappable(false);
      }
    }
  }
  if (!gallery) {
    // Both refreshes read the build through selected, so they can run only after it has been set.
    ZukiConfigurationEvent({});
    RefreshBlocks();
  }
  auto* slider = view_.slider.Get();
  if (!slider) return;
  // The maximum stands for the assembled model, as AssemblyChanged turns the value round. An
  // opened build therefore starts whole and comes apart as the slider runs to its minimum; on the
  // way back the slider runs from wherever it was left to the maximum.
  if (!gallery) slider->SetValue(slider->maxValue());
  engine::Tweens::Value({.duration = SliderSeconds,
                         .ease = engine::Ease::QuartOut,
                         .key = engine::TweenKey(slider),
                         .onUpdate = [s = view_.slider](float v) {
                           if (auto* sl = s.Get()) sl->SetValue(v);
                         }},
                        slider->value(), gallery ? slider->maxValue() : slider->minValue());
}

void RobotWorkshop::AssemblyChanged(float factor) {
  auto* slider = view_.slider.Get();
  // On a slider from 0 to 5, the value 5 gives assembly 0 and the value 1 gives 4.
  if (auto* b = build(lastSelected); b && slider) b->SetAssembly(slider->maxValue() - factor);
}

std::uint64_t RobotWorkshop::Missing(std::uint64_t requirement, std::uint64_t ignore, std::uint64_t config) {
  // Requirement 14 with ignore 2 and configuration 4 leaves 8: one bit, which the page counts as
  // one block to go.
  return requirement & ~ignore & ~config;
}

void RobotWorkshop::ZukiConfigurationEvent(const std::vector<std::uint8_t>&) {
  // Does nothing in the gallery. The report itself is not used, as the configuration is read from
  // ZukiInterface, so other methods pass an empty list just to refresh the text and the button.
  WorkshopBuild* b = build(selected);
  if (!b) return;
  const std::uint64_t missing = Missing(b->requirement, b->ignore, static_cast<std::uint64_t>(ZukiInterface::configInt()));
  auto& vocabulary = Vocabulary::Instance();
  std::string text;
  if (missing != 0) {
    const int n = std::popcount(missing);
    text = Replace(vocabulary.Item(n > 1 ? "workshop.blocks_to_go" : "workshop.block_to_go"), std::to_string(n));
  } else {
    text = vocabulary.Item(b->app == WorkshopBuild::App::Live ? "workshop.go_to_play" : "workshop.go_to_code");
  }
  kit::SetText(view_.underButton.Get(), kit::Text::Plain(text));
  if (auto* button = kit::Ref(view_.codeButton, "RobotWorkshop.codeButton")) button->SetInteractable(missing == 0);
}

int RobotWorkshop::BlocksForRequirement(ModuleType type, std::uint64_t requirement) {
  int n = 0;
  // A slot counts if it shares a bit with the requirement. Neither ignore nor the connected
  // modules matter here: the list shows what the build uses, not what is still missing.
  for (int i = 0; i < Module::NumberForType(type); ++i)
    if (Module::BitmaskForType(type, i) & requirement) ++n;
  return n;
}

void RobotWorkshop::SetBlock(PartsEntry entry, int number) {
  auto* object = view_.entries[static_cast<std::size_t>(entry)].Get();
  if (!object) return;
  // An entry the build does not need is hidden, and its label keeps the old number until the entry
  // is needed again.
  object->SetActive(number > 0);
  if (number <= 0) return;
  if (auto* label = object->GetComponentInChildren<engine::Text>(true)) label->SetText("x" + std::to_string(number));
}

void RobotWorkshop::RefreshBlocks() {
  WorkshopBuild* b = build(selected);
  if (!b) return;
  for (int i = 0; i < kModuleEntries; ++i)
    SetBlock(static_cast<PartsEntry>(i), BlocksForRequirement(kEntryTypes[static_cast<std::size_t>(i)], b->requirement));
  SetBlock(PartsEntry::ConnectorBlock, b->connectorBlock);
  SetBlock(PartsEntry::ConnectorFlat, ZukiInterface::Zuki_3() ? b->connectorFlat3 : b->connectorFlat);
  SetBlock(PartsEntry::ConnectorLego, b->connectorLego);
  SetBlock(PartsEntry::WheelLarge, b->wheelLarge);
  SetBlock(PartsEntry::WheelSmall, b->wheelSmall);
}

void RobotWorkshop::ShowCaption() {
  auto* caption = view_.caption.Get();
  if (!caption) return;
  WorkshopBuild* b = build(selected);
  Vector3 at = captionLocalPosition;
  if (b) {
    at.x = 0;
    auto& vocabulary = Vocabulary::Instance();
    kit::SetText(caption, kit::Text::Plain(Replace(vocabulary.Item("workshop.build_title"), vocabulary.Item(b->titleKey))));
  } else {
    kit::SetText(caption, kit::Text::Key("workshop.getting_started"));
  }
  caption->SetAlignment(b ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
  caption->transform().SetLocalPosition(at);
}

void RobotWorkshop::StartCode() {
  WorkshopBuild* b = build(selected);
  if (!b) return;
  // The code button is already disabled while a module is missing; testing again covers a call
  // that comes another way.
  if (Missing(b->requirement, b->ignore, static_cast<std::uint64_t>(ZukiInterface::configInt())) != 0) return;
  workshops::EditorRequest request;
  request.app = b->app;
  request.guid = b->guid;
  // A code build with a tutorial opens that tutorial, and any other build opens its file. Each
  // branch sets one of the two handover values and resets the other, so a choice from an earlier
  // visit does not reach the editor beside the new one.
  if (b->app == WorkshopBuild::App::Code && !b->tutorial.empty()) {
    request.tutorial = b->tutorial;
    handover::workshop.reset();
    handover::tutorial = b->tutorial;
  } else {
    request.workshop = b->File();
    handover::workshop = b->File();
    handover::tutorial.reset();
  }
  // The editor brings the child back to this page when it closes.
  handover::hubPage = handover::kWorkshopPage;
  // Comes last, so that the handover values are complete when the editor opens.
  workshops::OpenEditor(request);
}

void RobotWorkshop::OpenHowTo() {
  // Without an address the gate is not shown at all, since an answered question would lead
  // nowhere.
  if (howToUrl.empty()) {
    engine::Log::Warning("RobotWorkshop.OpenHowTo: no building-instructions address in the workshop list");
    return;
  }
  workshops::OpenLinkThroughGate(howToUrl);
}
