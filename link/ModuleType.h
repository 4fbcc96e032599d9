#pragma once
// ModuleType: the kinds of plug-in module a main block can carry. The values are
// stored in project files and sent in robot frames, so they never change.

enum class ModuleType : int {
  None = 0,
  Motor = 1,
  Servo = 2,
  LedRgb = 3,
  LedMatrix = 4,
  Ir = 5,
  Camera = 6,
  Button = 7,
  Lightsensor = 8,
  Meteo = 9,
  Ultrasonic = 10,
  Motion = 11,
  Linetracker = 12,
  Accelerometer = 13,
  LedDisplay = 14,
  Count = 15,
};
