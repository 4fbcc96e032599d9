/*
 * Builds the animation part of a node's panel and keeps three things in step: the gallery list,
 * the strip's thumbnails and the node's own animation. The selector reports selections, additions
 * and deletions by index, so entry i of the gallery must belong to thumbnail i. A selection gives
 * the node that gallery entry and puts its current frame on the painter; a stroke travels back the
 * other way through MatrixChanged. BuildAnimationSettings connects these events before it calls
 * SetData.
 */
#include "flow/FlowAnimationSettings.h"

#include <string>

#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "flow/FlowDrawing.h"
#include "flow/FlowSession.h"
#include "ui/drag/LongPressEventTrigger.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

namespace flow {

using engine::GameObject;

namespace {

constexpr float kPixelMm = 2.0f;      // the painter's
constexpr float kThumbPixelMm = 0.7f;  // a thumbnail's
// Sixteen pixels at 0.7 mm make 11.2 mm; the extra 1.6 mm is the 0.8 mm inset of the screen panel
// on each side, 12.8 mm in all.
constexpr float kThumbMm = 16 * kThumbPixelMm + 1.6f;
constexpr float kScrollDelay = 0.2f;

engine::RectTransform* Rect(GameObject* o) { return dynamic_cast<engine::RectTransform*>(&o->transform()); }

// A 16 × 16 painter centred in `area`, `pixelMm` from pixel to pixel. Its object wakes only once
// the painter's size is set, so its pixels are built once, at that size.
LedScreenCode* Painter(GameObject* area, float pixelMm) {
  return LedScreenCode::AddPainter(area, FlowMatrix16Frame::Size, kit::Mm(area, pixelMm));
}

// A thumbnail of the strip: its frame shows the selection, a tap selects, a long press offers the
// delete cross; its painter only shows (it takes no touches).
GameObject* Thumbnail(GameObject* parent) {
  GameObject* t = kit::Node(parent, "Thumbnail", kit::Fixed(kThumbMm, kThumbMm));
  auto* frame = t->AddComponent<engine::Image>();
  frame->SetSprite(UiSprites::Get("rounded_panel"));
  t->AddComponent<engine::Button>();
  t->AddComponent<LongPressEventTrigger>();
  auto* item = t->AddComponent<FlowMatrixSelectorItem>();
  kit::Panel(t, {.name = "Screen", .colour = kit::Palette::Navy(), .sprite = "",
                 .place = {.offsetMinMm = {0.8f, 0.8f}, .offsetMaxMm = {-0.8f, -0.8f}}})->raycastTarget = false;
  Painter(t, kThumbPixelMm)->SetEnabled(false);
  auto cross = kit::Button(t, {.name = "DeleteAnimation", .icon = "cross", .role = kit::Role::Danger, .iconMm = 3, .padMm = 0.5f,
                               .box = {.ignoreLayout = true},
                               .place = {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .offsetMinMm = {-4, -4}, .offsetMaxMm = {1, 1}}});
  item->cross = Rect(cross.button->gameObject())->ref<engine::RectTransform>();
  kit::Bind(cross.button->onClick, item, &FlowMatrixSelectorItem::Kill);
  cross.button->gameObject()->SetActive(false);
  return t;
}

}  // namespace

std::vector<std::shared_ptr<FlowMatrix16Animation>>& FlowMatrix16AnimationSettings::animations() {
  // Looked up on every call. The reference is to the live vector, so adding or erasing through it
  // changes the gallery for each panel that shares it.
  FlowSession* session = FlowSession::Of(this);
  return session ? session->animations() : ownGallery_;
}

FlowMatrix16Animation* FlowMatrix16AnimationSettings::Selected() {
  auto& g = animations();
  return selected_ >= 0 && selected_ < static_cast<int>(g.size()) ? g[selected_].get() : nullptr;
}

void FlowMatrix16AnimationSettings::SetData(std::shared_ptr<FlowActionData> data) {
  data_ = std::move(data);
  FlowMatrixSelector* s = kit::Ref(selector, "FlowMatrix16AnimationSettings.selector");
  if (!data_ || !s) return;
  auto& g = animations();
  // Thumbnails are appended in gallery order, so their numbers match the entries if the selector
  // starts empty. The loop walks the live gallery, so nothing it calls may add to it.
  for (const auto& a : g) s->AddScreen(a->frames[0]->values.get(), true);
  bool found = false;
  for (int i = 0; i < static_cast<int>(g.size()); ++i)
    if (g[i]->Equals(*data_->animation)) {
      // There is no early exit: with equal entries at 1 and 3, both are selected in turn and 3
      // stays selected.
      s->SelectScreen(i);
      found = true;
    }
  if (!found) {
    // The entry goes in before its thumbnail is selected, since ScreenSelected looks the animation
    // up by index.
    g.push_back(data_->animation);
    s->AddScreen(data_->animation->frames[0]->values.get(), true);
    s->SelectScreen(s->screenCount() - 1);
  }
  if (auto* scroll = kit::Ref(strip, "FlowMatrix16AnimationSettings.strip")) {
    scroll->SetHorizontalNormalizedPosition(0);
    scroll->SetEnabled(false);
    scrollDelay_ = kScrollDelay;
  }
}

void FlowMatrix16AnimationSettings::Update() {
  if (scrollDelay_ <= 0) return;
  scrollDelay_ -= static_cast<float>(engine::Time::DeltaTime());
  // Ask for a frame by the time the rest of the delay ends, so the countdown can finish when
  // nothing else on the screen moves. After a frame of 0.05 s, 0.15 s of the 0.2 s are left.
  if (scrollDelay_ > 0) engine::FrameDemand::ByFrameTime(engine::Time::FrameTime() + scrollDelay_);
  else if (auto* scroll = kit::Ref(strip, "FlowMatrix16AnimationSettings.strip")) scroll->SetEnabled(true);
}

void FlowMatrix16AnimationSettings::ShowFrame() {
  // Frames count from 0 but are shown from 1, so frame_ 0 reads "1/5".
  if (auto* l = kit::Ref(frameLabel, "FlowMatrix16AnimationSettings.frameLabel"))
    kit::SetText(l, kit::Text::Plain(std::to_string(frame_ + 1) + "/" + std::to_string(MaxFrames)));
  if (FlowMatrix16Animation* a = Selected())
    if (auto* m = kit::Ref(matrix, "FlowMatrix16AnimationSettings.matrix")) m->SetMatrix(*a->frames[frame_]->values);
}

void FlowMatrix16AnimationSettings::ScreenSelected(int index) {
  // Stored before ShowFrame, which reads it through Selected(). frame_ stays as it is, so
  // switching animations on frame 3 shows frame 3 of the new one. An index without an entry leaves
  // the node's animation alone.
  selected_ = index;
  auto& g = animations();
  if (data_ && index >= 0 && index < static_cast<int>(g.size())) data_->animation = g[index];
  ShowFrame();
}

void FlowMatrix16AnimationSettings::ScreenAdded() {
  animations().push_back(std::make_shared<FlowMatrix16Animation>());
  // The selector selects the new thumbnail next, which shows its frame.
}

void FlowMatrix16AnimationSettings::ScreenKilled(int index) {
  auto& g = animations();
  if (index >= 0 && index < static_cast<int>(g.size())) g.erase(g.begin() + index);
  // Entries behind the deleted one move down by one: with 3 selected, deleting 1 makes it 2, still
  // the same animation.
  if (index < selected_) --selected_;
}

void FlowMatrix16AnimationSettings::ChangeFrame(int offset) {
  // Wraps both ways. C++ keeps the sign of a negative remainder, hence the added MaxFrames: from
  // frame 0 with offset -1, (-1 + 5) % 5 gives 4, the last frame.
  frame_ = ((frame_ + offset) % MaxFrames + MaxFrames) % MaxFrames;
  ShowFrame();
}

void FlowMatrix16AnimationSettings::MatrixChanged() {
  FlowMatrix16Animation* a = Selected();
  LedScreenCode* m = kit::Ref(matrix, "FlowMatrix16AnimationSettings.matrix");
  // Without a selected animation there is nowhere to store the stroke. The check also guarantees
  // that selected_ is a valid index at the end of this method.
  if (!a || !m) return;
  a->frames[frame_]->SetValues(m->matrix());
  // The thumbnail shows frame 0, so strokes on the other frames leave it as it is.
  if (frame_ == 0)
    if (auto* s = kit::Ref(selector, "FlowMatrix16AnimationSettings.selector")) s->SetScreen(selected_, m->matrix());
  if (data_) data_->animation = animations()[selected_];
}

FlowMatrix16AnimationSettings* BuildAnimationSettings(GameObject* parent, std::shared_ptr<FlowActionData> data, GameObject* galleryParent) {
  GameObject* part = kit::Group(parent, "Animation", {.spacingMm = kit::Size::GapMm, .expandCross = true}, {.flexibleWidth = 1});
  auto* settings = part->AddComponent<FlowMatrix16AnimationSettings>();

  GameObject* frames = kit::Group(part, "Frames", {.axis = kit::Axis::Row, .expandCross = false}, {.minHeightMm = kit::Size::TapMm});
  auto previous = kit::Button(frames, {.name = "PreviousFrame", .icon = "arrow_left", .role = kit::Role::Secondary});
  settings->frameLabel = kit::Label(frames, {.name = "FrameLabel", .text = kit::Text::Plain("1/5"), .style = kit::TextStyle::Value,
                                             .box = kit::Fixed(14, kit::Size::TapMm)})->ref<engine::Text>();
  auto next = kit::Button(frames, {.name = "NextFrame", .icon = "arrow_right", .role = kit::Role::Secondary});
  kit::Bind(previous.button->onClick, settings, &FlowMatrix16AnimationSettings::ChangeFrame, -1);
  kit::Bind(next.button->onClick, settings, &FlowMatrix16AnimationSettings::ChangeFrame, 1);

  const float side = kPixelMm * FlowMatrix16Frame::Size;
  GameObject* row = kit::Group(part, "PainterRow", {.axis = kit::Axis::Row, .expandCross = false}, {.heightMm = side + 2, .minHeightMm = side + 2});
  GameObject* area = kit::Node(row, "Painter", kit::Fixed(side, side));
  kit::Panel(area, {.name = "Back", .colour = kit::Palette::Navy(), .sprite = ""});
  GameObject* centre = kit::Node(area, "Pixels", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  LedScreenCode* painter = Painter(centre, kPixelMm);
  settings->matrix = painter->ref<LedScreenCode>();

  // The gallery strip: the add tile, then a thumbnail per animation; it scrolls sideways.
  engine::Image* viewport = kit::Panel(galleryParent ? galleryParent : part, {.name = "Gallery", .colour = kit::Palette::Field(), .sprite = "", .catchesTaps = true,
                                              .box = {.heightMm = kThumbMm + 2, .minHeightMm = kThumbMm + 2, .flexibleWidth = 1}});
  viewport->gameObject()->AddComponent<engine::RectMask>();
  GameObject* content = kit::Node(viewport->gameObject(), "Content");
  // Pinned to the left edge at the viewport's full height, with the pivot on the left, so the
  // content grows to the right as the fitter widens it and scroll position 0 is its start.
  Rect(content)->SetAnchors({0, 0}, {0, 1});
  Rect(content)->SetPivot({0, 0.5f});
  Rect(content)->SetSizeDelta({0, 0});
  kit::AddGroup(content, {.axis = kit::Axis::Row, .spacingMm = 1.5f, .padMm = 1, .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
  content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = Rect(content)->ref<engine::RectTransform>();
  scroll->vertical = false;
  settings->strip = scroll->ref<engine::ScrollRect>();
  auto add = kit::Button(content, {.name = "AddAnimation", .icon = "add", .role = kit::Role::Secondary, .box = kit::Fixed(kThumbMm, kThumbMm)});

  auto* selector = viewport->gameObject()->AddComponent<FlowMatrixSelector>();
  selector->scrollRect = scroll->ref<engine::ScrollRect>();
  selector->container = Rect(content)->ref<engine::RectTransform>();
  selector->add = Rect(add.button->gameObject())->ref<engine::RectTransform>();
  selector->screenTemplate = Thumbnail;
  selector->SetColor(kit::KindColour(KindOf(ActionKind::Matrix16Anim)));
  settings->selector = selector->ref<FlowMatrixSelector>();
  kit::Bind(add.button->onClick, selector, &FlowMatrixSelector::UserAddScreen);

  // The handlers check this reference on each event, so an event that comes after the part is gone
  // does nothing. The subscriptions are kept in the part itself.
  auto self = settings->ref<FlowMatrix16AnimationSettings>();
  settings->subscriptions_.push_back(selector->onScreenSelected.Subscribe([self](int i) {
    if (auto* s = self.Get()) s->ScreenSelected(i);
  }));
  settings->subscriptions_.push_back(selector->onScreenAdded.Subscribe([self] {
    if (auto* s = self.Get()) s->ScreenAdded();
  }));
  settings->subscriptions_.push_back(selector->onScreenKilled.Subscribe([self](int i) {
    if (auto* s = self.Get()) s->ScreenKilled(i);
  }));
  settings->subscriptions_.push_back(painter->onValueChanged.Subscribe([self](BoolGrid&) {
    if (auto* s = self.Get()) s->MatrixChanged();
  }));
  // Comes last because it needs the selector and strip assigned and the handlers subscribed. It
  // does not call ShowFrame itself: the painter and the label get their first frame when the
  // selection reaches ScreenSelected.
  settings->SetData(std::move(data));
  return settings;
}

}  // namespace flow
