/*
 * Turns link markup in a label into coloured words and maps a tap back to the address behind them.
 * Follow converts the label's text when it differs from the last result, Convert returns the rich
 * text with a character range for each link, and LinkAt searches those ranges for the tapped
 * character. The ranges fit only the text kept in shown_, which is why LinkAt calls Follow before
 * it looks anything up.
 */
#include "app/links/LinkOpener.h"

#include <cstdio>

#include "app/links/LinkAddresses.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichText.h"
#include "ui/kit/Theme.h"

namespace Zukiworks::Orrery {
namespace {

std::string Hex(engine::Color c) {
  // Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 128, written 80. The buffer
  // fits "#", six digits and the terminator, so channels have to lie between 0 and 1.
  auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return buffer;
}

// Counted by parsing, so tags inside the words, such as bold, do not lengthen a link's range.
std::size_t PlainLength(std::string_view rich) { return engine::ParseRichText(rich, true).chars.size(); }

}  // namespace

LinkOpener::Converted LinkOpener::Convert(std::string_view markup) {
  Converted out;
  const std::string open = "<b><color=" + Hex(kit::Palette::GreenInk()) + ">";
  std::size_t plain = 0;
  while (true) {
    const auto start = markup.find("<link=");
    // A miss is handed on as npos from search to search, so the one test below catches a missing
    // opening tag, bracket or closing tag.
    const auto close = start == std::string_view::npos ? start : markup.find('>', start);
    const auto end = close == std::string_view::npos ? close : markup.find("</link>", close);
    if (end == std::string_view::npos) break;
    const std::string_view before = markup.substr(0, start);
    std::string_view url = markup.substr(start + 6, close - start - 6);
    if (url.size() >= 2 && url.front() == '"' && url.back() == '"') url = url.substr(1, url.size() - 2);
    const std::string_view words = markup.substr(close + 1, end - close - 1);
    out.shown.append(before);
    plain += PlainLength(before);
    const std::size_t count = PlainLength(words);
    // For "Go <link=u>here</link>" the link gets first 3 and count 4, and counting goes on from 7
    // for whatever follows.
    out.links.push_back({std::string(url), plain, count});
    plain += count;
    out.shown += open;
    out.shown.append(words);
    out.shown += "</color></b>";
    markup.remove_prefix(end + 7);
  }
  out.shown.append(markup);
  return out;
}

void LinkOpener::Awake() {
  if (auto* text = gameObject()->GetComponent<engine::Text>()) {
    text_ = text->ref<engine::Text>();
    text->SetSupportRichText(true);
    text->raycastTarget = true;
  }
  Follow();
}

void LinkOpener::Follow() {
  auto* text = text_.Get();
  // The comparison is with the converted text, so what this method wrote itself is not converted a
  // second time.
  if (!text || text->text() == shown_) return;
  Converted converted = Convert(text->text());
  shown_ = converted.shown;
  links_ = std::move(converted.links);
  if (shown_ != text->text()) text->SetText(shown_);
}

std::optional<std::string> LinkOpener::LinkAt(engine::Vector2 screen, const engine::CanvasCamera* camera) {
  Follow();
  auto* text = text_.Get();
  if (!text || links_.empty()) return std::nullopt;
  auto* rect = text->gameObject()->rectTransform<engine::RectTransform>();
  auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera);
  if (!local) return std::nullopt;
  const engine::Rect r = rect->rect();
  // The layout measures down from the top left corner while the rect's y grows upwards, so y is
  // taken from the top edge.
  const engine::Vector2 point{local->x - r.xMin(), r.yMax() - local->y};
  const engine::TextLayout& layout = text->layout();
  const std::size_t index = layout.IndexAt(point);
  // The tapped character is the one either side of the nearest boundary whose box holds the point.
  for (std::size_t c : {index, index == 0 ? index : index - 1}) {
    // If the caret after the character is already on another line, its x says nothing about this
    // character's right edge, and only the left edge is tested.
    const engine::Vector2 left = layout.CaretPosition(c), right = layout.CaretPosition(c + 1);
    const bool inside = point.y >= left.y && point.y < left.y + layout.lineHeight && point.x >= left.x &&
                        (right.y != left.y || point.x < right.x);
    if (!inside) continue;
    for (const Link& link : links_)
      if (c >= link.first && c < link.first + link.count) return link.url;
  }
  return std::nullopt;
}

void LinkOpener::OnPointerClick(engine::PointerEventData& eventData) {
  if (auto url = LinkAt(eventData.position, eventData.pressEventCamera())) OpenGuarded(*url);
}

}  // namespace Zukiworks::Orrery
