#pragma once
// kit::FitText : engine::Component, engine::IRectTransformListener. Keeps the text on its object
// inside its box: it tries the largest size first and shrinks to the smallest allowed, and a
// text that is still too big at the smallest size is cut with an ellipsis (unless asked not to).
// It refits whenever the text or the box changes, before the frame is drawn.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kit {

class FitText : public engine::Component, public engine::IRectTransformListener {
public:
  struct Def {
    int largestSize = 36;   // canvas units of font size: the size the text wants
    int smallestSize = 26;  // never below (the theme's minimum at this screen's density)
    bool ellipsis = true;   // false: a text editor's label, whose characters must stay
  };
  explicit FitText(Def def) : def_(def) {}

  const Def& def() const { return def_; }
  // The largest size it may use (labels that must share one size get the size all of them fit at).
  void SetLargestSize(int size);
  // The text before any cut (what was written to the text component last).
  const std::string& source() const { return source_; }
  // Fits now (layout has placed the box); called by the hooks, and by tests.
  void Refit();

  // The largest size in [smallest, largest] at which `text` fits `box`, or nothing.
  static std::optional<int> FittingSize(const std::string& text, engine::TextSettings settings, engine::Vector2 box, int smallest,
                                        int largest);
  // The longest head of `text` that fits `box` with "…" after it at `settings`' size.
  static std::string Ellipsized(const std::string& text, const engine::TextSettings& settings, engine::Vector2 box);

  // Before Start the box is still being placed (a screen being built sets each object's anchors
  // and size in turn, each time moving the boxes below it): Start fits the box it settled at.
  void OnRectTransformDimensionsChange() override {
    if (started_) Refit();
  }

protected:
  // LateUpdate: text written during the frame's updates (a language change, a new name) is fitted
  // before the layout pass and the drawing.
  void LateUpdate() override;
  void Start() override {
    started_ = true;
    Refit();
  }

private:
  // Fits(source_) at `size`, from what was measured of the source before: layout moves a box
  // through many sizes while a screen is placed, and each is fitted without measuring again.
  bool FitsAt(const engine::TextSettings& settings, int size, engine::Vector2 box);

  Def def_;
  bool started_ = false;
  engine::Ref<engine::Text> text_;
  std::string source_, shown_;
  engine::Vector2 fittedBox_{-1, -1};
  // What fitting measured of `source_` with `measuredSettings_` (any size): at each size the
  // line's height and the text's width (a wrapped text's widest word), and the wrapped text's
  // height at each width.
  struct Measured {
    float lineHeight = 0, width = 0;
  };
  std::map<int, Measured> measured_;
  std::map<std::pair<int, float>, float> wrappedHeights_;
  std::string measuredSource_;
  engine::TextSettings measuredSettings_;
};

}  // namespace kit
