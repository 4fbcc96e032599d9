/*
 * Lets the child pick, draw and preview a 16x16 animation for one block, keeping the gallery, the
 * strip of thumbnails and the block's animation part in step. One index addresses both gallery and
 * strip, with the robot's built-in animations first and locked against drawing. Awake fills an
 * empty gallery before Start lists it and selects the block's animation. Drawing then alters
 * frames shared with the block and marks the picture as changed, for Update to send to the robot.
 * While a preview plays, Update holds these pictures back until the robot answers or a timeout
 * passes.
 */
#include "blocks/editor/ScratchAnimationWindow.h"

#include <string>

#include "blocks/editor/ScratchGalleryStrip.h"
#include "blocks/elements/ReporterComponents.h"
#include "blocks/elements/ScratchSession.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/RobotPort.h"
#include "ui/kit/Bind.h"

namespace {
// The columns lit in rows 5 to 9 of each built-in animation's picture.
struct Lit {
  int row;
  std::vector<int> columns;
};
// The position in this table is the animation's index in the gallery and on the strip. Rows that
// aren't listed stay dark.
const std::vector<Lit> kBuiltIns[ScratchAnimationWindow::BuiltIns] = {
    {{5, {7, 8}}, {6, {6, 7, 8, 9}}, {7, {6, 7, 8, 9}}, {8, {0, 3, 12, 15}}, {9, {1, 2, 13, 14}}},
    {{6, {1, 2, 7, 8, 13, 14}}, {7, {0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}}, {8, {0, 1, 2, 3, 12, 13, 14, 15}}, {9, {1, 2, 13, 14}}},
    {{6, {1, 2, 7, 8, 13, 14}}, {7, {0, 1, 3, 6, 9, 12, 13, 15}}, {8, {0, 1, 3, 12, 13, 15}}, {9, {1, 2, 13, 14}}},
};

BoolGrid Blank() { return BoolGrid(FlowMatrix16Frame::Size, FlowMatrix16Frame::Size); }
}  // namespace

// Inside a session the gallery is the session's, so it can outlast this window; without one the
// window falls back on its own.
PictureGallery<FlowMatrix16Animation>& ScratchAnimationWindow::animations() const {
  ScratchSession* session = ScratchSession::Of(this);
  return session ? session->animations() : ownGallery_;
}

// An index outside the table gives a blank picture.
BoolGrid ScratchAnimationWindow::BuiltInPicture(int index) {
  BoolGrid grid = Blank();
  if (index < 0 || index >= BuiltIns) return grid;
  for (const Lit& lit : kBuiltIns[index])
    for (int column : lit.columns) grid.Set(lit.row, column, true);
  return grid;
}

ScratchAnimationWindow::ScratchAnimationWindow(ScratchAnimationWindowView view, engine::Ref<ScratchAnimation> animation)
    : view_(std::move(view)), animation_(std::move(animation)) {}

void ScratchAnimationWindow::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchAnimationWindow.ledScreen", view_.ledScreen);
  kit::Need(out, "ScratchAnimationWindow.selector", view_.selector);
  kit::Need(out, "ScratchAnimationWindow.frameLabel", view_.frameLabel);
}

void ScratchAnimationWindow::Awake() {
  kit::CheckRequired(*this);
  // Seeding an empty gallery puts the built-in animations at 0 to BuiltIns - 1, which the `index <
  // BuiltIns` tests rely on. A gallery already filled is left alone, or they would appear twice.
  if (animations().Count() == 0)
    for (int i = 0; i < BuiltIns; ++i)
      animations().Add(std::make_shared<FlowMatrix16Animation>(std::vector<FlowMatrix16FramePtr>{
          std::make_shared<FlowMatrix16Frame>(std::make_shared<BoolGrid>(BuiltInPicture(i)))}));
  // The callbacks hold a Ref and check it, since the robot port may report after the window is
  // gone.
  engine::Ref<ScratchAnimationWindow> self = ref<ScratchAnimationWindow>();
  subscriptions_.push_back(RobotPort::Current().OnActionResponse([self](std::uint8_t id, std::uint8_t status) {
    if (auto* w = self.Get()) w->ActionResponse(id, status);
  }));
  if (LedScreenCode* grid = kit::Ref(view_.ledScreen, "ScratchAnimationWindow.ledScreen"))
    subscriptions_.push_back(grid->onValueChanged.Subscribe([self](BoolGrid& values) {
      if (auto* w = self.Get()) w->MatrixChanged(values);
    }));
}

void ScratchAnimationWindow::Start() {
  FlowMatrixSelector* strip = kit::Ref(view_.selector, "ScratchAnimationWindow.selector");
  ScratchAnimation* part = animation();
  if (!strip || !part) return;
  strip->pinned = BuiltIns;  // the robot's own animations come first, the child's after them
  for (int i = 0; i < animations().Count(); ++i) {
    const auto& first = animations().At(i)->frames[0];
    strip->AddScreen(first ? first->values.get() : nullptr, i >= BuiltIns);
  }
  scratch_gallery::Connect(*this, *strip, subscriptions_);
  // A negative index means the part plays its own animation, which is looked up in the gallery by
  // content or identity through FindLast and added if absent.
  int index = part->animationIndex();
  if (index < 0) {
    index = animations().FindLast(part->animation);
    if (index < 0) {
      // The part's own animation joins the gallery, sharing its frames (an empty entry selected
      // would wipe the part's animation).
      index = animations().Add(std::make_shared<FlowMatrix16Animation>(part->animation));
      // The thumbnail is added right after the gallery entry, so `index` fits both lists.
      const auto& first = part->animation.frames[0];
      strip->AddScreen(first ? first->values.get() : nullptr, true);
    }
  }
  strip->SelectScreen(index);
  scratch_gallery::Settle(*this, *strip);
  preview_.Changed();
}

void ScratchAnimationWindow::Update() {
  if (previewing_) {
    if (engine::Time::FrameTime() - previewSince_ < PreviewTimeoutSeconds) {
      // Asks for a frame at the deadline, so the timeout is noticed even if nothing else calls for
      // drawing.
      engine::FrameDemand::ByFrameTime(previewSince_ + PreviewTimeoutSeconds);
      return;
    }
    engine::Log::Info("ScratchAnimationWindow: no answer to the preview, pictures again");
    previewing_ = false;
  }
  ScratchAnimation* part = animation();
  LedScreenCode* grid = kit::Ref(view_.ledScreen, "ScratchAnimationWindow.ledScreen");
  if (!part || !grid) return;
  // Step decides when a picture is due; what goes out is the grid as it stands now, with the
  // part's current turn and module.
  if (preview_.Step(engine::Time::DeltaTime(), true)) preview_.Send(grid->matrix(), part->rotation, Selected(part->index), true);
}

void ScratchAnimationWindow::OnDestroy() { preview_.TakeBack(); }

// Gives -1 without a strip, which also counts as "not an own animation" in the `selected() <
// BuiltIns` tests.
int ScratchAnimationWindow::selected() const {
  const FlowMatrixSelector* strip = kit::Ref(view_.selector, "ScratchAnimationWindow.selector");
  return strip ? strip->Selected() : -1;
}

FlowMatrix16Animation* ScratchAnimationWindow::Selection() const { return animations().At(selected()).get(); }

void ScratchAnimationWindow::ShowFrame() {
  if (engine::Text* label = kit::Ref(view_.frameLabel, "ScratchAnimationWindow.frameLabel"))
    label->SetText(std::to_string(frame_ + 1) + "/" + std::to_string(MaxFrames));
  LedScreenCode* grid = kit::Ref(view_.ledScreen, "ScratchAnimationWindow.ledScreen");
  FlowMatrix16Animation* animation = Selection();
  if (!grid || !animation) return;
  // A frame never drawn on is a null pointer and shows as blank; frame_ counts from 0, the label
  // from 1.
  const auto& f = animation->frames[static_cast<std::size_t>(frame_)];
  grid->SetMatrix(f ? *f->values : Blank());
}

void ScratchAnimationWindow::Lock(bool builtIn) {
  const engine::Color grey = FlowMatrixSelector::grey;
  if (LedScreenCode* grid = kit::Ref(view_.ledScreen, "ScratchAnimationWindow.ledScreen")) {
    grid->SetEnabled(!builtIn);
    grid->SetColor(builtIn ? grey : view_.drawingColour);
  }
  for (const auto& control : view_.disableHardcoded)
    if (engine::Selectable* s = control.Get()) s->SetInteractable(!builtIn);
}

void ScratchAnimationWindow::ScreenSelected(int index) {
  auto chosen = animations().At(index);
  ScratchAnimation* part = animation();
  if (!chosen || !part) return;
  const bool builtIn = index < BuiltIns;
  Lock(builtIn);
  // A built-in animation is made from a single frame, so a later frame number left from an own
  // animation must be dropped before ShowFrame uses it.
  if (builtIn) frame_ = 0;
  part->SetAnimationIndex(builtIn ? index : ScratchAnimation::OwnAnimation);
  // The frames are shared: later drawing in the window shows on the block.
  part->animation = *chosen;
  part->RefreshPicture();
  ShowFrame();
  preview_.Changed();
}

void ScratchAnimationWindow::ChangeFrame(int offset) {
  // The remainder of a negative number is negative in C++, hence the second step: from frame 0
  // with offset -1 it is -1, plus MaxFrames gives MaxFrames - 1, the last frame.
  frame_ = ((frame_ + offset) % MaxFrames + MaxFrames) % MaxFrames;
  ShowFrame();
  preview_.Changed();
}

void ScratchAnimationWindow::MatrixChanged(BoolGrid& values) {
  FlowMatrix16Animation* animation = Selection();
  ScratchAnimation* part = this->animation();
  // Built-in entries stay as they are, even when the grid reports a change while one is selected.
  if (!animation || !part || selected() < BuiltIns) return;
  auto& f = animation->frames[static_cast<std::size_t>(frame_)];
  if (!f) f = std::make_shared<FlowMatrix16Frame>();
  f->SetValues(values);
  // Copied again because a frame created just above is not yet in the part's copy, which still
  // holds a null pointer there. Frames that existed before are shared already.
  part->animation = *animation;
  // Thumbnail and block picture show the first frame, so drawing on later ones leaves them
  // unchanged.
  if (frame_ == 0) {
    if (FlowMatrixSelector* strip = kit::Ref(view_.selector, "ScratchAnimationWindow.selector")) strip->SetScreen(selected(), values);
    part->RefreshPicture();
  }
  preview_.Changed();
}

void ScratchAnimationWindow::Reset() {
  FlowMatrix16Animation* animation = Selection();
  if (!animation || selected() < BuiltIns) return;  // a built-in animation is the robot's own
  // Clears the current frame alone, in place, so the block sharing it sees the change; a null
  // frame is blank already.
  if (const auto& f = animation->frames[static_cast<std::size_t>(frame_)]) f->SetValues(Blank());
  if (frame_ == 0)
    if (FlowMatrixSelector* strip = kit::Ref(view_.selector, "ScratchAnimationWindow.selector")) strip->SetScreen(selected(), Blank());
  // Selecting the same entry again redraws the grid and refreshes the block's picture.
  ScreenSelected(selected());
}

void ScratchAnimationWindow::ScreenAdded() {
  animations().Add(std::make_shared<FlowMatrix16Animation>());
  frame_ = 0;  // a new animation is drawn from its first frame
  if (LedScreenCode* grid = kit::Ref(view_.ledScreen, "ScratchAnimationWindow.ledScreen")) grid->SetMatrix(Blank());
  preview_.Changed();
}

// The thumbnail and its animation go together, so the strip and the gallery keep the same order.
void ScratchAnimationWindow::ScreenKilled(int index) {
  if (index >= BuiltIns) animations().Remove(index);
}

void ScratchAnimationWindow::Rotate() {
  // Quarter turns run 0, 1, 2, 3 and back to 0.
  if (ScratchAnimation* part = animation()) part->rotation = (part->rotation + 1) % 4;
  preview_.Changed();
}

void ScratchAnimationWindow::Preview() {
  ScratchAnimation* part = animation();
  if (!part) return;
  // Set before playing, so an answer that comes during the call can still clear it.
  previewing_ = true;
  previewSince_ = engine::Time::FrameTime();
  // An own animation with no lit frame sends nothing, and nothing would answer.
  if (!part->PlayAnimation(RobotPort::Current(), PreviewId)) previewing_ = false;
}

void ScratchAnimationWindow::ActionResponse(int id, int) {
  // Other ids belong to other actions and are ignored. The status isn't looked at: an answer of
  // either kind ends the preview.
  if (id == PreviewId) previewing_ = false;
}

void ScratchAnimationWindow::Close() { engine::Destroy(gameObject()); }
