#pragma once
// The factory screen: the end-of-line test, the motor test board and the service panel. It is
// registered only when the app starts with --factory; no screen a child sees leads to it.
namespace firmware {

inline constexpr const char* FactoryScreenName = "factory";
// Registers the screen under FactoryScreenName.
void RegisterFactoryScreen();

}  // namespace firmware
