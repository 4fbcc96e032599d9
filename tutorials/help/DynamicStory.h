#pragma once
// DynamicStory : engine::Component, on the slideshow's rectangle. A long row of pictures named by
// resource name, of which only the two on screen are loaded; pages are grouped into ranges, each
// with its own dot row and optional overlays on its first and last page. Passing the last page
// raises onFinished; the slideshow stays, its listeners close it.
//
// `position` is the page as a real number: page i shows at position = i.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Sprite.h"
#include "tutorials/help/StoryDots.h"
#include "tutorials/help/StoryPage.h"

namespace help {

struct StoryRange {
  int first = 0, last = 0;                       // page numbers, inclusive
  engine::Ref<engine::GameObject> firstElement{};  // optional overlay on the range's first page
  engine::Ref<engine::GameObject> lastElement{};   // optional overlay on its last page
};

// How pictures are had: by resource name, and the platform's release of what nobody holds.
struct StoryPictures {
  std::function<engine::SpritePtr(const std::string& name)> load;  // null sprite: an empty page
  std::function<void()> releaseUnused;                             // may be empty
};
// The app's pictures by sprite name (UiSprites).
StoryPictures AppPictures();

struct DynamicStoryDef {
  std::vector<std::string> resources{};            // picture names, in page order
  engine::SpritePtr dot{};
  engine::Ref<engine::GameObject> indicatorContainer{};
  engine::Ref<engine::Button> prev{}, next{}, skip{};  // optional
  engine::Ref<engine::GameObject> controls{};      // optional: shown while pages remain
  std::vector<StoryRange> ranges{};
  StoryPictures pictures = AppPictures();
};

class DynamicStory : public engine::Component {
public:
  explicit DynamicStory(DynamicStoryDef def) : def_(std::move(def)) {}

  // Raised when an animation ends past the last page (and at start when there is no page).
  engine::Signal<> onFinished;

  void PrevPage();
  void NextPage();
  // To the end of the current range (the last range holding the rounded position), else past the end.
  void Skip();
  // Sets the position at once and lays out.
  void SetPage(float page);
  void SwipeTo(float target);

  float position() const { return position_; }
  int resourceCount() const { return static_cast<int>(def_.resources.size()); }
  // The loaded picture of page i; null when its slot is empty.
  const engine::SpritePtr& sprite(int i) const { return sprites_[static_cast<std::size_t>(i)]; }
  const StoryPage& page(int i) const { return pages_[static_cast<std::size_t>(i)]; }
  const StoryDots& dots() const { return dots_; }
  float width() const;

protected:
  // Start: the two pages, the dots and the indicator are made and laid out.
  void Start() override;

private:
  void Layout();
  void RefreshPictures(int b);
  void PlaceDots(int b);
  engine::TweenKey AnimationKey() const;

  DynamicStoryDef def_;
  std::vector<StoryPage> pages_;
  std::vector<engine::SpritePtr> sprites_;
  StoryDots dots_;
  float position_ = 0;
  float oldPosition_ = -1;
};

}  // namespace help
