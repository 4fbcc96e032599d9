#pragma once
// Story : engine::Component, on the slideshow's rectangle. A fixed row of pictures, one page each,
// that the child swipes through or steps with the previous, next and skip buttons; going past the
// last page raises onDestroy and destroys the slideshow's object. A dot row with a stretching
// indicator shows where the child is.
//
// `offset` is the horizontal scroll in local units: page i is centred at offset = i × width.
#include <vector>

#include "engine/routine/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Sprite.h"
#include "tutorials/help/StoryDots.h"
#include "tutorials/help/StoryPage.h"

namespace help {

// Local units per second beyond which a drag's end counts as a flick.
inline constexpr float kSwipeThreshold = 500;

// Where a drag that ends at `offset` with velocity `velocity` (local units a second, the finger's
// direction) settles: the nearest page (halves to the even one), one further on a flick that
// would fall back, never before page 0 and, without overslide, never past the last page.
float SnapTarget(float offset, float width, float velocity, int pages, bool overslide);

struct StoryDef {
  std::vector<engine::SpritePtr> sprites{};        // the pictures, in page order
  engine::SpritePtr dot{};                       // the dot picture (drawn sliced)
  engine::Ref<engine::GameObject> indicatorContainer{};  // parent of the dots
  bool overslide = true;                         // the pages may be dragged past the last one
  bool swipe = true;                             // dragging is enabled
  engine::Ref<engine::GameObject> lastSlide{};     // optional: moved into the last page
  engine::Ref<engine::Button> prev{}, next{}, skip{};  // optional
};

class Story : public engine::Component,
              public engine::IInitializePotentialDragHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
public:
  explicit Story(StoryDef def) : def_(std::move(def)) {}

  // Raised once when the slideshow closes, just before its object is destroyed.
  engine::Signal<> onDestroy;

  void PrevPage();
  void NextPage();
  void Skip();
  // Animates offset to max(target, 0).
  void SwipeTo(float target);

  float offset() const { return offset_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<StoryPage>& pages() const { return pages_; }
  const StoryDots& dots() const { return dots_; }
  // Local units.
  float width() const;

  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

protected:
  // Start: pages, dots and the indicator are made and laid out; an empty slideshow closes at once.
  void Start() override;

private:
  void Layout();
  void Close();
  // The pointer in the slideshow's local coordinates; nothing when the ray misses.
  std::optional<engine::Vector2> Local(const engine::PointerEventData& e) const;
  engine::TweenKey AnimationKey() const;

  StoryDef def_;
  std::vector<StoryPage> pages_;
  StoryDots dots_;
  float offset_ = 0;
  engine::Vector2 old_{};
  double dragTime_ = 0;
  float lastDx_ = 0;
  // The velocity of the last drag step that took time: a drag ending in the frame of its last
  // step would otherwise divide by zero.
  float lastFiniteVelocity_ = 0;
  bool closing_ = false;
};

}  // namespace help
