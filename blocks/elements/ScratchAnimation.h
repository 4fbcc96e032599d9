#pragma once
// ScratchAnimation : engine::Component. The animation field of a display block: the child's own
// five-frame animation or one of the robot's built-in ones.
#include <functional>

#include "blocks/elements/ScratchFields.h"
#include "blocks/machine/FieldValue.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "ui/matrix/FlowMatrix16Animation.h"
#include "ui/matrix/LedScreenCode.h"

class RobotPort;

class ScratchAnimation : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
  // A tap opens the field's editor window (ScratchFieldWindow); press and release do nothing but
  // keep the tap from reaching the block below.
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}

  // Built-in animations the robot knows, numbered from 0; -1 is the child's own.
  static constexpr int OwnAnimation = -1;
  static constexpr int LastBuiltIn = 2;

  FlowMatrix16Animation animation;
  int rotation = 0;
  engine::Ref<ScratchPopdown> index;
  engine::Ref<ScratchBooleanLabel> reverse;
  engine::Ref<ScratchNumpad> repeats, fps;
  // Shows frame 0 on the block (made by the builder; none in a bare field).
  engine::Ref<LedScreenCode> picture;
  // Called with the new index whenever it is set.
  std::function<void(int)> onAnimationIndexChanged;

  // Draws frame 0 of `animation` again.
  void RefreshPicture();

  int animationIndex() const { return animationIndex_; }
  // An index outside -1..2 reads as the child's own animation.
  void SetAnimationIndex(int value);

  // What the field shows, as the robot takes it: the built-in index, or the child's lit frames.
  ScratchMachine::Animation Capture() const;
  // Uploads the child's own frames (empty ones skipped, the rest numbered without gaps) and starts
  // the animation with action id `id`. Returns false, sending nothing, when the own animation has
  // no lit frame: the robot would never answer an animation of no frames.
  bool PlayAnimation(RobotPort& robot, int id, bool reverse, int repeats, int fps);
  // The same with the block's own fields: reverse, repetitions and speed rounded within the
  // robot's limits (the animation editor's preview).
  bool PlayAnimation(RobotPort& robot, int id);

private:
  int animationIndex_ = OwnAnimation;
};
