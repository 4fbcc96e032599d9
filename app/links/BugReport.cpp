/*
 * Gathers app, firmware and device details into a mail draft, whose address Report passes to
 * OpenGuarded.
 */
#include "app/links/BugReport.h"

#include "app/links/LinkAddresses.h"
#include "app/links/MailDraft.h"
#include "engine/device/Device.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

namespace Zukiworks::Orrery {

std::string BugReport::Body() {
  // The version is read only when a last device is known.
  const std::string firmware = ZukiPlugin::LastDevice().empty() ? "N/A" : ZukiInterface::firmwareVersion();
  return "App Type: " + engine::Device::productName() + "\r\n" +
         "App Version: " + engine::Device::version() + "\r\n" +
         "FW Version: " + firmware + "\r\n" +
         "\r\n" +
         "Device Type: " + engine::Device::deviceModel() + "\r\n" +
         "Operating System: " + engine::Device::operatingSystem() + "\r\n" +
         "\r\n" +
         "Bug: ";
}

// Report does not go through here: it hands MailDraftUrl the subject and body unescaped.
std::string BugReport::MyEscapeURL(std::string_view s) { return EscapeMailField(s); }

void BugReport::Report() { OpenGuarded(MailDraftUrl(LinkAddresses::Current().bugMailbox, "BUG REPORT", Body())); }

}  // namespace Zukiworks::Orrery
