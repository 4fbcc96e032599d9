/*
 * Fits a text to its box by trying font sizes from the largest down, then cutting it at the
 * smallest. Refit compares the component's text with shown_: a difference means someone wrote a
 * new text, which becomes source_, while a cut goes only into shown_ and the component. FitsAt
 * answers as Fits does for source_, but keeps its measurements, so a changed box needs new ones
 * only for sizes or wrap widths not yet met.
 */
#include "ui/kit/FitText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/GameObject.h"

namespace kit {
namespace {

// Rounding slack: a text measured to exactly its box fits.
constexpr float kSlack = 0.5f;

bool Wraps(const engine::TextSettings& settings) { return settings.horizontalOverflow == engine::HorizontalWrapMode::Wrap; }

// The huge width keeps the single letter on one line.
float LineHeight(const engine::TextSettings& settings) { return engine::PreferredTextHeight("X", settings, 1e6f); }

// The width a text needs: a whole line's, or for a wrapped text its widest word's (it must not
// break inside a word either).
float NeededWidth(const std::string& text, const engine::TextSettings& settings) {
  if (!Wraps(settings)) return engine::PreferredTextWidth(text, settings);
  float widest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) widest = std::max(widest, engine::PreferredTextWidth(std::string_view(text).substr(start, end - start), settings));
    // Neighbouring separators give empty words, which the test above skips; after the last word
    // start passes text.size() and ends the loop.
    start = end + 1;
  }
  return widest;
}

bool Fits(const std::string& text, const engine::TextSettings& settings, engine::Vector2 box) {
  if (LineHeight(settings) > box.y) return false;  // the drawing drops a line that does not fit whole
  if (NeededWidth(text, settings) > box.x + kSlack) return false;
  return !Wraps(settings) || engine::PreferredTextHeight(text, settings, box.x) <= box.y;
}

// Byte length of the UTF-8 head that drops the last code point.
std::size_t DropLastCodePoint(const std::string& s, std::size_t length) {
  if (length == 0) return 0;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: "aé" is 3 bytes long and
  // becomes 1.
  std::size_t i = length - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

}  // namespace

std::optional<int> FitText::FittingSize(const std::string& text, engine::TextSettings settings, engine::Vector2 box, int smallest,
                                        int largest) {
  for (int size = largest; size >= smallest; --size) {
    settings.font.size = size;
    if (Fits(text, settings, box)) return size;
  }
  return std::nullopt;
}

std::string FitText::Ellipsized(const std::string& text, const engine::TextSettings& settings, engine::Vector2 box) {
  std::size_t length = text.size();
  while (length > 0) {
    // One code point goes before the first try, so this suits only a text already known not to fit
    // whole.
    length = DropLastCodePoint(text, length);
    std::string candidate = text.substr(0, length);
    while (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
    candidate += "…";
    if (Fits(candidate, settings, box)) return candidate;
  }
  // Returned even where the ellipsis alone does not fit.
  return "…";
}

bool FitText::FitsAt(const engine::TextSettings& settings, int size, engine::Vector2 box) {
  engine::TextSettings at = settings;
  // The size is left out of the comparison because the caches are keyed by it; any other changed
  // setting empties them.
  at.font.size = 0;
  if (source_ != measuredSource_ || !(at == measuredSettings_)) {
    measured_.clear();
    wrappedHeights_.clear();
    measuredSource_ = source_;
    measuredSettings_ = at;
  }
  at.font.size = size;
  // A NaN width would break the ordering of the map's keys, so such a box is measured without the
  // caches.
  if (!std::isfinite(box.x) || !std::isfinite(box.y)) return Fits(source_, at, box);
  auto [it, added] = measured_.try_emplace(size);
  if (added) it->second = {LineHeight(at), NeededWidth(source_, at)};
  if (it->second.lineHeight > box.y || it->second.width > box.x + kSlack) return false;
  if (!Wraps(at)) return true;
  if (wrappedHeights_.size() > 512) wrappedHeights_.clear();  // a box resized through many widths
  auto [h, measuredNow] = wrappedHeights_.try_emplace({size, box.x});
  if (measuredNow) h->second = engine::PreferredTextHeight(source_, at, box.x);
  return h->second <= box.y;
}

void FitText::SetLargestSize(int size) {
  // Asking for 20 with a smallest size of 26 gives 26; a lower value would leave Refit no size to
  // try.
  def_.largestSize = std::max(size, def_.smallestSize);
  fittedBox_ = {-1, -1};  // fit again at the new size
  Refit();
}

void FitText::LateUpdate() {
  auto* text = text_.Get();
  if (!text || text->text() != shown_) Refit();
}

void FitText::Refit() {
  if (!text_) text_ = gameObject()->GetComponent<engine::Text>();
  auto* text = text_.Get();
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  if (!text || !rect) return;
  if (text->text() != shown_) source_ = text->text();
  const engine::Vector2 box{rect->rect().width, rect->rect().height};
  // Equal strings mean the text stands whole, so the same box needs no work; a new or cut text
  // differs here and is fitted again.
  if (source_ == shown_ && box.x == fittedBox_.x && box.y == fittedBox_.y) return;
  fittedBox_ = box;
  if (box.x <= 0 || box.y <= 0) {
    shown_ = source_;
    return;  // not laid out yet
  }
  engine::TextSettings settings = text->settings();
  // These starting values stand when no size fits and the ellipsis is off: the whole text at the
  // smallest size.
  int size = def_.smallestSize;
  std::string shown = source_;
  std::optional<int> fitting;
  for (int s = def_.largestSize; s >= def_.smallestSize && !fitting; --s)
    if (FitsAt(settings, s, box)) fitting = s;
  if (fitting) {
    size = *fitting;
  } else if (def_.ellipsis) {
    settings.font.size = size;
    shown = Ellipsized(source_, settings, box);
  }
  shown_ = shown;
  if (text->fontSize() != size) text->SetFontSize(size);
  if (text->text() != shown) text->SetText(shown);
}

}  // namespace kit
