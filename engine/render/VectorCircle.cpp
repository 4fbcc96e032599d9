/*
 * Decides from an SVG document's text whether it is just one white circle and, if so, gives its
 * size and geometry as numbers. Elements cuts the text into a flat list of tags with their
 * attributes, and ReadVectorCircle then checks the root and the circle attribute by attribute,
 * giving nothing at the first one it does not know. Names and values are views into the document,
 * which must stay alive during the reading; the result holds plain numbers and does not depend on
 * it.
 */
#include "engine/render/VectorCircle.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// Attributes keep document order, and values are raw: entities are not decoded.
struct Element {
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
};

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The document's elements in order (closing tags, comments and the declaration left out); nothing
// when it is not well formed enough to tell.
std::optional<std::vector<Element>> Elements(std::string_view s) {
  std::vector<Element> out;
  std::size_t i = 0;
  while ((i = s.find('<', i)) != std::string_view::npos) {
    // Comments are skipped before the search for '>', since they may contain that character or
    // whole tags.
    if (s.substr(i, 4) == "<!--") {
      const std::size_t end = s.find("-->", i + 4);
      if (end == std::string_view::npos) return std::nullopt;
      i = end + 3;
      continue;
    }
    // The first '>' ends the tag even inside quotes; a value containing one loses its closing
    // quote and the document is refused below.
    const std::size_t end = s.find('>', i);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view tag = s.substr(i + 1, end - i - 1);
    i = end + 1;
    if (tag.empty() || tag.front() == '/' || tag.front() == '?') continue;
    if (tag.front() == '!') return std::nullopt;  // a DOCTYPE or CDATA: not this simple a document
    // Without this, `<circle/>` would be named "circle/".
    if (tag.back() == '/') tag.remove_suffix(1);
    Element e;
    std::size_t k = 0;
    while (k < tag.size() && !Space(tag[k])) ++k;
    e.name = tag.substr(0, k);
    while (k < tag.size()) {
      while (k < tag.size() && Space(tag[k])) ++k;
      if (k >= tag.size()) break;
      // A bare word without a value is swallowed into the next key: `a r="5"` gives the key "a r",
      // which the circle's check refuses.
      const std::size_t eq = tag.find('=', k);
      if (eq == std::string_view::npos || eq + 1 >= tag.size()) return std::nullopt;
      std::string_view key = tag.substr(k, eq - k);
      while (!key.empty() && Space(key.back())) key.remove_suffix(1);
      std::size_t q = eq + 1;
      while (q < tag.size() && Space(tag[q])) ++q;
      if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::nullopt;
      // Only the kind of quote that opened the value closes it, so the other kind may appear
      // inside.
      const std::size_t close = tag.find(tag[q], q + 1);
      if (close == std::string_view::npos) return std::nullopt;
      e.attributes.emplace_back(key, tag.substr(q + 1, close - q - 1));
      k = close + 1;
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The whole text must be one finite number: " 24px " gives 24 with `pixels` set and nothing
// without it, and "50%" gives nothing. The finite check is needed because from_chars also reads
// "inf" and "nan".
std::optional<float> Number(std::string_view v, bool pixels = false) {
  while (!v.empty() && Space(v.front())) v.remove_prefix(1);
  while (!v.empty() && Space(v.back())) v.remove_suffix(1);
  if (pixels && v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  float out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) return std::nullopt;
  return out;
}

// Other spellings of white, such as "rgb(255,255,255)", do not match, and the picture is then not
// taken as a circle.
bool White(std::string_view v) { return v == "#FFFFFF" || v == "#ffffff" || v == "#FFF" || v == "#fff" || v == "white"; }

}  // namespace

std::optional<VectorCircle> ReadVectorCircle(std::string_view svg) {
  const auto elements = Elements(svg);
  // Exactly two elements in this order, so even a title or a group makes a third and ends the
  // reading.
  if (!elements || elements->size() != 2 || (*elements)[0].name != "svg" || (*elements)[1].name != "circle") return std::nullopt;
  // The root: its size and a view box that maps one unit to one pixel, if it has one.
  std::optional<float> width, height;
  std::string_view viewBox;
  for (const auto& [key, value] : (*elements)[0].attributes) {
    if (key == "width") width = Number(value, true);
    else if (key == "height") height = Number(value, true);
    else if (key == "viewBox") viewBox = value;
    else if (key != "xmlns" && key != "version" && key.substr(0, 6) != "xmlns:") return std::nullopt;
  }
  if (!width || !height || !(*width > 0) || !(*height > 0)) return std::nullopt;
  if (!viewBox.empty()) {
    float box[4];
    // Numbers may be parted by spaces or commas; with fewer than four, the next piece is empty,
    // Number fails and the document is refused.
    for (float& b : box) {
      while (!viewBox.empty() && (Space(viewBox.front()) || viewBox.front() == ',')) viewBox.remove_prefix(1);
      std::size_t n = 0;
      while (n < viewBox.size() && !Space(viewBox[n]) && viewBox[n] != ',') ++n;
      const auto v = Number(viewBox.substr(0, n));
      if (!v) return std::nullopt;
      b = *v;
      viewBox.remove_prefix(n);
    }
    // With a width and height of 24, "0 0 24 24" passes, while "0 0 48 48" would halve the
    // circle's coordinates and is refused.
    if (box[0] != 0 || box[1] != 0 || box[2] != *width || box[3] != *height) return std::nullopt;
  }
  // cx and cy stay 0 when the circle does not state them, which is also SVG's default.
  VectorCircle c{.width = *width, .height = *height};
  // The fill must be stated, because SVG fills a shape black by default.
  bool filled = false, hasR = false;
  for (const auto& [key, value] : (*elements)[1].attributes) {
    if (key == "fill") {
      if (!White(value)) return std::nullopt;
      filled = true;
    } else if (key == "cx" || key == "cy" || key == "r") {
      const auto v = Number(value);
      if (!v) return std::nullopt;
      (key == "cx" ? c.cx : key == "cy" ? c.cy : c.r) = *v;
      hasR = hasR || key == "r";
    } else if (key != "id") {
      return std::nullopt;  // a stroke, transform, opacity or style: drawn by the rasterizer
    }
  }
  if (!filled || !hasR || !(c.r > 0)) return std::nullopt;
  return c;
}

}  // namespace engine
