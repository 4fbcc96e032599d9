#pragma once
// The names of the bands a tutorial lays along the workspace's foot, which the framing, the
// scripts and the tests look up by name: distinct from every name an editor gives its own objects
// (each settings row has a "Caption"), so that no open panel's row is taken for the tour's line.
inline constexpr const char* kTourLineName = "TutorialLine";
inline constexpr const char* kTourProgressName = "TutorialProgress";
