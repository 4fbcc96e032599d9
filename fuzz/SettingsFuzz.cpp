// The settings file: read from the temporary folder, every project's code asked for, saved and
// read again, which must give the same record.
#include <cstdlib>

#include "FuzzSupport.h"
#include "projects/AppSettings.h"

namespace {

bool Same(const AppSettings::Xml& a, const AppSettings::Xml& b) {
  if (a.projects.size() != b.projects.size() || a.workshops.size() != b.workshops.size()) return false;
  for (std::size_t i = 0; i < a.projects.size(); ++i)
    if (a.projects[i].path != b.projects[i].path || a.projects[i].code != b.projects[i].code ||
        a.projects[i].expires != b.projects[i].expires)
      return false;
  for (std::size_t i = 0; i < a.workshops.size(); ++i)
    if (a.workshops[i].name != b.workshops[i].name || a.workshops[i].unlocked != b.workshops[i].unlocked) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  const std::string path = fuzzsupport::WriteTempFile("Settings.xml", data, size);
  AppSettings settings(path);
  if (!settings.xml().projects.empty()) settings.GetProjectCode(settings.xml().projects.front().path);
  if (!settings.Save()) std::abort();
  AppSettings again(path);
  if (!Same(settings.xml(), again.xml())) std::abort();
  return 0;
}
