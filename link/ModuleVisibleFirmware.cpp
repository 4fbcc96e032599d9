/*
 * Shows or hides its object once, at start, from the cached firmware version; later version
 * reports change nothing here.
 */
#include "link/ModuleVisibleFirmware.h"

#include "engine/scene/GameObject.h"
#include "link/ZukiInterface.h"

void ModuleVisibleFirmware::Start() {
  const std::string& version = ZukiInterface::firmwareVersion();
  bool supported = !longMessage || ZukiInterface::SupportLongMessage(version);
  bool shown = newBoard ? supported : supported && ZukiInterface::MajorVersion(version) < 2;
  gameObject()->SetActive(shown);
}
