// The robot's byte stream into the frame layer, cut into deliveries wherever the input says, then
// every frame dispatched through the report table with a listener on each report.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "FuzzSupport.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"

namespace {

// A report is read only when someone listens, so every report gets a listener.
template <class... Events>
std::vector<engine::Subscription> ListenToAll(Events&... events) {
  std::vector<engine::Subscription> subscriptions;
  (subscriptions.push_back(events.Subscribe([](const auto&...) {})), ...);
  return subscriptions;
}

std::vector<engine::Subscription> ListenToEveryReport() {
  using Z = ZukiInterface;
  return ListenToAll(Z::CommandEvent, Z::ZukiConfigurationEvent, Z::FirmwareUpdateEvent, Z::FirmwareVersionEvent,
                     Z::DownloadProgressEvent, Z::WiFiScanEvent, Z::BatteryEvent, Z::BatteryAlertEvent,
                     Z::SoundLoudnessEvent, Z::RunProgramEvent, Z::CurrentStateEvent, Z::WiFiStatusEvent,
                     Z::WiFiInfoRequestEvent, Z::WiFiStatusStringEvent, Z::ModuleUpdateEvent, Z::SoundsEvent,
                     Z::UserSoundsEvent, Z::IrsEvent, Z::IrRecordedEvent, Z::LightLevelEvent, Z::SoundLevelEvent,
                     Z::TempLevelEvent, Z::MotionDetectorEvent, Z::ProximityEvent, Z::ButtonEvent,
                     Z::LinetrackerEvent, Z::AccelerometerEvent, Z::AccelerometerGyroEvent, Z::ActionResponseEvent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto listeners = (fuzzsupport::Quiet(), ListenToEveryReport());
  FuzzedDataProvider input(data, size);
  // Delivery sizes come from the input's end, the bytes from its front: a plain captured stream
  // is a good seed as it stands.
  while (input.remaining_bytes() > 0) {
    const auto source = input.ConsumeBool() ? ZukiInterface::Source::WiFi : ZukiInterface::Source::Bluetooth;
    const std::vector<std::uint8_t> delivery =
        input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(1, 3000));
    ZukiInterface::ReceiveData(delivery.data(), static_cast<int>(delivery.size()), source);
  }
  MainThreadRunner::RunPass();
  ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
  ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::WiFi);
  ZukiInterface::ResetState();
  return 0;
}
