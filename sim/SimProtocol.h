#pragma once
// The frame layouts the simulated robot checks every received frame against.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// True for every command number the robot knows.
bool KnownCommand(std::uint8_t command);
// A description of what is wrong with the body's length, or nullopt when it fits the command.
std::optional<std::string> BodyLengthProblem(std::uint8_t command, const std::vector<std::uint8_t>& body);

// Module kinds as the robot counts them (same numbers as the app's).
enum class Kind { None = 0, Motor = 1, Servo = 2, Led = 3, Matrix = 4, Ir = 5, Camera = 6, Button = 7, Light = 8,
                  Meteo = 9, Ultrasonic = 10, Motion = 11, Linetracker = 12, Accelerometer = 13, Display = 14,
                  Sound = 15 };
// The mask bit of module `index` of `kind`; -1 when the kind has no such slot.
int ModuleBit(Kind kind, int index);
// Number of slots of a kind (motor and servo 6, LED and matrix 8, others up to 4).
int ModuleSlots(Kind kind);
// Parses "motor:0,led:1,matrix:0" into a mask; nullopt on an unknown kind or index.
std::optional<std::uint64_t> ParseModules(const std::string& text);

}  // namespace sim
