#pragma once
// UnresolvedRequiredHandles: the names ("<Component>.<view field>") of every required handle that
// does not resolve, over every component of the scene (inactive ones too) that lists its handles
// through kit::IRequiredHandles. Call it after the screen's first frame:
//
//   Open("vu_doziv");
//   EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> UnresolvedRequiredHandles();

}  // namespace testsupport
