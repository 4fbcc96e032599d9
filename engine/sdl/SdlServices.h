#pragma once
// SdlServices: puts SDL behind the engine's audio and device services in one call at start-up
// (microphone, sound output, URLs, clipboard, screen saver, full screen). Headless runs skip it.
#include "engine/sdl/SdlDevice.h"

namespace engine {

class SdlServices {
public:
  // Installs the SDL backends; returns the device backend so the window can be handed to it
  // (SdlDeviceBackend::SetWindow) once it exists. Owned by Device.
  static SdlDeviceBackend& Install();
};

}  // namespace engine
