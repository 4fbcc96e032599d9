#pragma once
// Text : Graphic — UTF-8 text in one font and size with optional markup (<b>, <i>,
// <color=#RRGGBB>), laid out by the same measurement that layout reads: a layout element of
// priority 0 with min 0 and its measured preferred size (width unwrapped; height wrapped at the
// current width). Content, font, size or spacing changes dirty layout.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::string& font() const { return settings_.font.font; }
  void SetFont(std::string font);
  int fontSize() const { return settings_.font.size; }
  void SetFontSize(int size);
  bool bold() const { return settings_.font.bold; }
  void SetBold(bool b);
  bool italic() const { return settings_.font.italic; }
  void SetItalic(bool i);
  float lineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float s);
  bool supportRichText() const { return settings_.richText; }
  void SetSupportRichText(bool v);
  TextAnchor alignment() const { return settings_.alignment; }
  void SetAlignment(TextAnchor a);
  HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode m);
  const TextSettings& settings() const { return settings_; }

  // The lines as drawn in the current rectangle (cached until text, settings or size change).
  const TextLayout& layout();

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }

  void OnPopulateMesh(MeshBuilder&) override {}
  DrawItemKind drawKind() const override { return DrawItemKind::Text; }
  void AppendDrawItems(DrawList& out, const DrawContext& ctx) override;
  // Glyphs may reach past the rectangle (overflow, accents): not bounded before they are laid out.
  bool LocalReach(Rect&) override { return false; }

private:
  void Changed();
  std::string text_;
  TextSettings settings_;
  TextLayout layout_;
  bool layoutValid_ = false;
  // Measurements for layout, kept until the text, a setting or the font backend changes.
  mutable float preferredWidth_ = -1;
  mutable float preferredHeight_ = -1, preferredHeightAt_ = -1;
  mutable unsigned measuredGeneration_ = 0;
  void CheckMeasureCache() const;
  Vector2 layoutSize_;
  unsigned fontGeneration_ = 0;
};

}  // namespace engine
