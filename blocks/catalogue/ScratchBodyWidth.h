#pragma once
// ScratchBodyWidth: on each row of a stack block. The block's body has no layout group of its
// own (its connectors and arms are placed by code), so it follows its rows here: whenever a row's
// width changes (a reporter plugged into a slot or taken out, a longer number), the body becomes
// as wide as its widest row. A palette picture keeps it: its rows are laid out only once its
// drawer row first shows, and the body follows them then.
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

class ScratchElement;

class ScratchBodyWidth : public engine::Component, public engine::IRectTransformListener {
public:
  // The narrowest body, for a block with little in its row.
  static constexpr float MinWidth = 96;
  // Sizes `block`'s body to its widest row, at least MinWidth.
  static void Fit(ScratchElement& block);
  // Lays out the rows of `body` (a block, or a palette picture of one) again from what they hold
  // now, then fits the body.
  static void Measure(engine::GameObject& body);
  // Lays out `block`'s rows once it is built: at once where its parts count, else (built before
  // it woke) when it starts.
  static void LayOut(ScratchElement& block);
  void OnRectTransformDimensionsChange() override;

protected:
  // A block made where its parts did not count yet (built before it woke) is measured again once
  // it is awake, before it is first drawn; one laid out when it was built is not measured again.
  void Start() override;

private:
  bool laidOut_ = false;
};
