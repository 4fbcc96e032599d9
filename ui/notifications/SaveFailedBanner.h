#pragma once
// SaveFailedBanner : engine::Component. The one way every editor says that its program could not
// be written: a red strip below the editor's top bar, drawn over everything else on the screen,
// naming the cause in the child's words (no room, not allowed, something else). The editor stays
// open with the program as it was, so nothing is lost and the child can try again.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"

namespace ui {

struct SaveFailedBannerDef {
  float topInsetMm = 0;  // the editor's top bar: the banner sits right below it
  float heightMm = 16;
};

class SaveFailedBanner : public engine::Component {
public:
  explicit SaveFailedBanner(engine::Ref<engine::Text> text) : text_(std::move(text)) {}

  // Shows the banner for `cause` (None reads as an unknown cause) above every sibling.
  void Show(engine::WriteFailure cause);
  void Hide();
  bool shown() const;
  engine::WriteFailure cause() const { return cause_; }

  // The vocabulary key of the text for a cause.
  static const char* TextKey(engine::WriteFailure cause);

  // Runs `save` with a fresh failure record; on false shows the banner on `banner` (the object
  // BuildSaveFailedBanner made; nothing happens when it is gone) with the cause, and returns false.
  // On success hides the banner.
  static bool Attempt(engine::GameObject* banner, const std::function<bool()>& save);

private:
  engine::Ref<engine::Text> text_;
  engine::WriteFailure cause_ = engine::WriteFailure::None;
};

// The banner, hidden, on `canvas` (its own child named "SaveFailed"); returns its object.
engine::GameObject* BuildSaveFailedBanner(engine::GameObject* canvas, const SaveFailedBannerDef& def);

}  // namespace ui
