#pragma once
// The one way a project's name becomes part of a file name.
#include <cstddef>
#include <string>
#include <string_view>

namespace Zukiworks::Orrery {

// Bytes a file-name stem keeps at most (cut at a character boundary).
inline constexpr std::size_t kMaxFileStemBytes = 64;

// The name as a file-name stem that stays in its folder: path separators, control characters and
// the characters reserved on common file systems become "_", invalid UTF-8 too; spaces and dots are
// trimmed from both ends (so no "." or ".." and no hidden file); long names are cut; "Project"
// when nothing is left.
std::string SafeFileStem(std::string_view name);

}  // namespace Zukiworks::Orrery
