/*
 * Holds a string with its settings and two lazily built caches: the line layout used for drawing
 * and the preferred sizes reported to layout. A setter that really changes something calls
 * Changed, which drops both caches and marks the graphic dirty. Each cache also remembers the font
 * backend's generation, so measurements from an earlier generation are not reused. AppendDrawItems
 * turns the cached lines into a single draw item with one run per styled piece.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void Text::Changed() {
  layoutValid_ = false;
  // -1 marks a size as not measured; the getters test for a negative value.
  preferredWidth_ = preferredHeight_ = preferredHeightAt_ = -1;
  SetAllDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

namespace {
// Reports whether the field changed, so setting an equal value keeps the caches and causes no
// rebuild.
template <class T>
bool Assign(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}
}  // namespace

void Text::SetFont(std::string v) { if (Assign(settings_.font.font, std::move(v))) Changed(); }
void Text::SetFontSize(int v) { if (Assign(settings_.font.size, v)) Changed(); }
void Text::SetBold(bool v) { if (Assign(settings_.font.bold, v)) Changed(); }
void Text::SetItalic(bool v) { if (Assign(settings_.font.italic, v)) Changed(); }
void Text::SetLineSpacing(float v) { if (Assign(settings_.lineSpacing, v)) Changed(); }
void Text::SetSupportRichText(bool v) { if (Assign(settings_.richText, v)) Changed(); }
void Text::SetAlignment(TextAnchor v) { if (Assign(settings_.alignment, v)) Changed(); }
void Text::SetHorizontalOverflow(HorizontalWrapMode v) { if (Assign(settings_.horizontalOverflow, v)) Changed(); }
void Text::SetVerticalOverflow(VerticalWrapMode v) { if (Assign(settings_.verticalOverflow, v)) Changed(); }

const TextLayout& Text::layout() {
  Vector2 size = rectTransform()->rect().size();
  // Size is part of the key because wrapping, truncation and alignment all depend on the
  // rectangle, which can change without any setter here being called.
  if (!layoutValid_ || !(size == layoutSize_) || fontGeneration_ != FontBackend::Generation()) {
    layout_ = LayOutText(text_, settings_, size);
    layoutSize_ = size;
    layoutValid_ = true;
    fontGeneration_ = FontBackend::Generation();
  }
  return layout_;
}

void Text::CheckMeasureCache() const {
  if (measuredGeneration_ == FontBackend::Generation()) return;
  measuredGeneration_ = FontBackend::Generation();
  preferredWidth_ = preferredHeight_ = preferredHeightAt_ = -1;
}

float Text::preferredWidth() const {
  CheckMeasureCache();
  if (preferredWidth_ < 0) preferredWidth_ = PreferredTextWidth(text_, settings_);
  return preferredWidth_;
}

float Text::preferredHeight() const {
  CheckMeasureCache();
  float width = rectTransform()->rect().width;
  // Wrapped height holds for one width only, so the width it was measured at is checked too. The
  // preferred width is measured unwrapped and needs no such key.
  if (preferredHeight_ < 0 || preferredHeightAt_ != width) {
    preferredHeight_ = PreferredTextHeight(text_, settings_, width);
    preferredHeightAt_ = width;
  }
  return preferredHeight_;
}

void Text::AppendDrawItems(DrawList& out, const DrawContext& ctx) {
  const TextLayout& l = layout();
  if (l.lines.empty()) return;
  RectTransform* rt = rectTransform();
  Rect r = rt->rect();
  ScreenMapping map = ctx.Mapping(*rt);
  // The length of the mapped y axis serves as the uniform scale: at scale 2 a font size of 14 is
  // drawn at 28 pixels.
  float scale = map.yAxis.Magnitude();
  DrawItem& item = out.Add();
  item.kind = DrawItemKind::Text;
  item.objectId = gameObject()->id();
  item.clipped = ctx.clipped;
  item.clip = ctx.clip;
  item.rotationDegrees = Atan2Degrees(map.xAxis.y, map.xAxis.x);
  item.rotationPivot = map.Map({0, 0, 0});
  Color base = FinalColor({1, 1, 1, 1}, ctx);
  Color tint = crossFadeColor();
  for (const auto& line : l.lines) {
    for (const auto& run : line.runs) {
      if (run.text.empty()) continue;
      DrawTextRun d;
      d.text = run.text;
      d.font = settings_.font.font;
      d.pixelSize = static_cast<float>(settings_.font.size) * scale;
      d.bold = settings_.font.bold || run.style.bold;
      d.italic = settings_.font.italic || run.style.italic;
      // A colour tag replaces the text colour's RGB; alpha, tint and group alpha still apply.
      const Color& tag = run.style.color;
      d.color = run.style.hasColor ? Color{tag.r * tint.r, tag.g * tint.g, tag.b * tint.b, base.a} : base;
      // Unrotated placement about the pivot; the renderer turns the whole item by rotationDegrees.
      Vector2 local{r.xMin() + run.x, r.yMax() - line.y};
      // Line offsets run downwards from the top edge while the rectangle's y runs up, hence yMax
      // minus line.y: with yMax 20 and a line at 16, the run sits 4 units above the pivot, or 8 at
      // scale 2.
      d.origin = item.rotationPivot + local * scale;
      d.width = run.width * scale;
      d.lineHeight = l.lineHeight * scale;
      item.runs.push_back(std::move(d));
    }
  }
  // An empty string still has one line but no runs, so the item added above is taken back. This
  // relies on it still being the last in the list.
  if (item.runs.empty()) out.DropLast();
}

}  // namespace engine
