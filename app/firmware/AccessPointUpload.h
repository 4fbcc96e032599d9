#pragma once
// UploadImage: the step-wise routine that sends a shipped firmware image whole, by HTTP PUT, to a
// main block's update endpoint on its own access point, retrying until the block takes it.
//
// Each attempt waits until `joined` says the phone is on the robot's network (read again every
// ssidPollSeconds), then sends the image and watches it once a frame: an attempt with no byte
// accepted within connectTimeoutSeconds, or without progress for stallTimeoutSeconds, is dropped;
// attempts are retrySeconds apart and only a 2xx answer counts. The routine belongs to the
// component that starts it and ends with it; ending it cancels the request in flight.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/firmware/FirmwareSettings.h"
#include "engine/routine/Routine.h"

namespace firmware {

struct UploadDef {
  std::string imageName;                 // a file of the shipped-files folder ("update3.bin")
  AccessPointSettings settings{};
  std::function<bool()> joined;          // the phone is on the robot's network
  std::function<void(std::uint64_t sentBytes, std::uint64_t totalBytes)> progress;  // every frame of an attempt; total > 0
  std::function<void()> delivered;       // the robot answered 2xx to the whole image
  std::function<void()> unreadable;      // the image is missing, unreadable or empty; the routine ends
};

engine::Routine UploadImage(UploadDef def);

// The bytes of a shipped file read from disk; nothing (and one log line) when it cannot be read.
std::optional<std::string> ReadShippedFile(const std::string& name);

}  // namespace firmware
