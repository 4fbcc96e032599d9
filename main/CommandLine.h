#pragma once
// The app's command line as a whole: its help, and what is wrong with it once every part (the
// window, the robot, the Wi-Fi link, main itself) has taken the options it knows.
#include <optional>
#include <string>
#include <vector>

// True when the arguments ask for the help (--help or -h).
bool AsksForHelp(const std::vector<std::string>& args);
// Every option with one line, and the environment's settings.
std::string HelpText();
// What is left of the arguments after every part took its options: the error naming the first
// one, nullopt when nothing is left.
std::optional<std::string> UnknownOption(const std::vector<std::string>& rest);
