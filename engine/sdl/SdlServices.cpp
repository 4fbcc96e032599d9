/*
 * Creates the SDL backends and hands each one over to its engine service.
 */
#include "engine/sdl/SdlServices.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Microphone.h"
#include "engine/sdl/SdlAudio.h"

namespace engine {

SdlDeviceBackend& SdlServices::Install() {
  Microphone::SetBackend(std::make_unique<SdlMicrophone>());
  AudioOutput::SetCurrent(std::make_unique<SdlAudioOutput>());
  auto device = std::make_unique<SdlDeviceBackend>();
  // Taken before the move below leaves `device` null; good while Device keeps the backend.
  SdlDeviceBackend& ref = *device;
  Device::SetBackend(std::move(device));
  return ref;
}

}  // namespace engine
