#pragma once
// Whether a shared library is loaded in this process, by a part of its file name
// ("libcurl.so"). Read at static initialisation it tells what the executable loads at start.
#include <link.h>

#include <string_view>

namespace testsupport {

inline bool LibraryLoaded(std::string_view part) {
  struct Search {
    std::string_view part;
    bool found = false;
  } search{part};
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::string_view(info->dlpi_name).find(s->part) != std::string_view::npos) s->found = true;
        return s->found ? 1 : 0;
      },
      &search);
  return search.found;
}

}  // namespace testsupport
