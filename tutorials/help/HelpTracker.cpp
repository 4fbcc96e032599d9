/*
 * Pairs enabling with disabling for analytics; the project id is read at each call, so an exit
 * carries the id current then.
 */
#include "tutorials/help/HelpTracker.h"

#include "projects/Project.h"

namespace help {

using Zukiworks::User::ZukiAnalytics;

void HelpTracker::OnEnable() {
  if (auto* recorder = ZukiAnalytics::Instance()) recorder->HelpEnter(def_.helpType, Zukiworks::Orrery::Project::id);
}

void HelpTracker::OnDisable() {
  if (auto* recorder = ZukiAnalytics::Instance()) recorder->HelpExit(def_.helpType, Zukiworks::Orrery::Project::id);
}

}  // namespace help
