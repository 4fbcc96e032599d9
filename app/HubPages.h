#pragma once
// The hub's pages in tab order: the values VuDoziv::ScreenOnStartup takes.
namespace HubPage {
inline constexpr int Connection = 0;    // find and connect a robot, or the connected robot
inline constexpr int Workshops = 1;     // the workshop gallery
inline constexpr int CodeProjects = 2;  // the state-machine and block editors return here
inline constexpr int LiveProjects = 3;  // the live panel returns here
inline constexpr int FlowProjects = 4;  // the flow editor returns here
inline constexpr int Count = 5;
}  // namespace HubPage
