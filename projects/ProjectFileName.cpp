/*
 * Makes a file-name stem from a project name in three passes: replace what is not allowed, trim
 * both ends, then cut to the byte limit. SequenceLength keeps multi-byte characters whole in the
 * first pass, and the cut keeps them whole in the last.
 */
#include "projects/ProjectFileName.h"

#include <string_view>

namespace Zukiworks::Orrery {
namespace {

constexpr std::string_view kReserved = "/\\<>:\"|?*";

// Length of the valid UTF-8 sequence at `i`, or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // A sequence that runs past the end of the text counts as invalid.
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
  return n;
}

bool Trimmed(char c) { return c == ' ' || c == '.'; }

}  // namespace

std::string SafeFileStem(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t n = SequenceLength(name, i);
    const auto c = static_cast<unsigned char>(name[i]);
    if (n == 0) {
      out += '_';
      // One byte is skipped, not a whole sequence, so good characters after a bad byte survive:
      // 'a', 0xFF, 'b' becomes "a_b".
      ++i;
      continue;
    }
    if (n == 1 && (c < 0x20 || c == 0x7F || kReserved.find(static_cast<char>(c)) != std::string_view::npos)) out += '_';
    else out.append(name.substr(i, n));
    i += n;
  }
  std::size_t first = 0, last = out.size();
  while (first < last && Trimmed(out[first])) ++first;
  while (last > first && Trimmed(out[last - 1])) --last;
  out = out.substr(first, last - first);
  if (out.size() > kMaxFileStemBytes) {
    // out[cut] is the first byte dropped. With 63 ASCII letters and a two-byte character, out[64]
    // is a continuation byte, so the cut moves back to 63 and the character goes whole.
    std::size_t cut = kMaxFileStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) >> 6) == 0x2) --cut;  // not inside a character
    out.resize(cut);
    while (!out.empty() && Trimmed(out.back())) out.pop_back();
  }
  return out.empty() ? "Project" : out;
}

}  // namespace Zukiworks::Orrery
