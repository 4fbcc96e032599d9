/*
 * Drives the hub screen: its row of pages, the robot's connection state, the battery, loudness and
 * module displays, and the firmware check. Bind must supply the view before Start, which
 * subscribes to the robot's events, finds the two managers and brings the page in line with the
 * current link. Events then flow through small handlers into the functions that write the view.
 * The managers take turns: ConnectionManager works while no robot is connected,
 * ReconnectionManager once one is, and both OnZukiConnected and Disconnect swap them. OnDestroy
 * drops the subscriptions.
 */
#include "app/VuDoziv.h"

#include "app/firmware/NewFirmwareUpdate.h"

#include <bit>
#include <cctype>
#include <cmath>

#include "app/ConnectionManager.h"
#include "app/DottedVersion.h"
#include "app/HubHooks.h"
#include "app/ReconnectionManager.h"
#include "engine/core/Log.h"
#include "ui/kit/Theme.h"
#include "engine/core/Text.h"
#include "engine/core/Numeric.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"
#include "ui/localization/Vocabulary.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}
// Switches the object that holds the text, so the whole label disappears and not just its words.
void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
  if (auto* t = text.Get()) t->gameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) { kit::SetText(text.Get(), kit::Text::Plain(value)); }
void SetText(const engine::Ref<engine::Text>& text, const kit::Text& value) { kit::SetText(text.Get(), value); }
void SetText(const engine::Ref<engine::InputField>& field, const std::string& value) {
  // Written without notification, so that filling the field from code does not run its change
  // handler as typing would.
  if (auto* f = field.Get()) f->SetTextWithoutNotify(value);
}

bool Connected() { return ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected; }

}  // namespace

// ---- Rules -------------------------------------------------------------------------------------

float VuDoziv::BatteryFill(int capacity) {
  if (capacity <= 0) return 0;
  // Rounds up to the next fifth of the gauge: 1 to 20 give 0.2, 21 gives 40 / 20 = 2 and so 0.4,
  // and 100 gives 119 / 20 = 5 and so a full gauge. Any charge above zero therefore shows at least
  // one step.
  return static_cast<float>((capacity + 19) / 20) * 0.2f;
}

engine::Color VuDoziv::BatteryColor(int capacity) {
  return capacity <= BatteryLowCapacity ? kit::Palette::Red() : kit::Palette::Green();
}

// Each set bit stands for one module, so binary 1011 counts as 3. The cast is needed because
// std::popcount accepts only unsigned types.
int VuDoziv::ModuleCount(std::int64_t configInt) { return std::popcount(static_cast<std::uint64_t>(configInt)); }

// Wave i appears once the loudness exceeds its share of 100. With three waves the limits are 0, 33
// and 66, so loudness 50 shows the first two and loudness 0 shows none. The test for waves comes
// first to avoid dividing by zero.
bool VuDoziv::WaveShown(int wave, int waves, int loudness) { return waves > 0 && (wave * 100) / waves < loudness; }

// Whitespace does not count, so a name made of spaces is refused. The unsigned char keeps bytes
// above 127 within the range std::isspace accepts.
bool VuDoziv::NameAccepted(const std::string& text) {
  int letters = 0;
  for (unsigned char c : text)
    if (!std::isspace(c)) ++letters;
  return letters >= MinimumNameLetters;
}

// ---- Start and teardown ------------------------------------------------------------------------

void VuDoziv::Bind(const HubView& view) {
  // Stored before the check, because ListRequiredHandles reads its handles from view_.
  view_ = view;
  kit::CheckRequired(*this);
}

void VuDoziv::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "VuDoziv.container", view_.container);
  kit::Need(out, "VuDoziv.screens", view_.screens);
  kit::Need(out, "VuDoziv.border", view_.border);
  kit::Need(out, "VuDoziv.navigation", view_.navigation);
  kit::Need(out, "VuDoziv.navigationButtons", view_.navigationButtons);
  kit::Need(out, "VuDoziv.disconnectedScreen", view_.disconnectedScreen);
  kit::Need(out, "VuDoziv.connectedScreen", view_.connectedScreen);
  kit::Need(out, "VuDoziv.showAllDevices", view_.showAllDevices);
  kit::Need(out, "VuDoziv.name", view_.name);
  kit::Need(out, "VuDoziv.battery", view_.battery);
  kit::Need(out, "VuDoziv.batteryText", view_.batteryText);
  kit::Need(out, "VuDoziv.blocks", view_.blocks);
  kit::Need(out, "VuDoziv.loudnessSlider", view_.loudnessSlider);
  kit::Need(out, "VuDoziv.loudnessGroup", view_.loudnessGroup);
  kit::Need(out, "VuDoziv.loudnessBlock", view_.loudnessBlock);
  kit::Need(out, "VuDoziv.loudnessButton", view_.loudnessButton);
  kit::Need(out, "VuDoziv.loudnessWaves", view_.loudnessWaves);
  kit::Need(out, "VuDoziv.moduleUpdateText", view_.moduleUpdateText);
  kit::Need(out, "VuDoziv.disconnectButton", view_.disconnectButton);
  kit::Need(out, "VuDoziv.editButton", view_.editButton);
  kit::Need(out, "VuDoziv.editButtonLive", view_.editButtonLive);
}

void VuDoziv::Start() {
  // The flag is static and may still hold the state of an earlier hub; it is set to this hub's own
  // edit state.
  ICodeProjectCard::crossesShown = edit;
  // Remembers the ordinary outline before SetLoudness can replace it with the crossed one; it is
  // the only source for changing back.
  if (auto* button = kit::Ref(view_.loudnessButton, "VuDoziv.loudnessButton")) outlineRegular = button->sprite();
  // The handlers capture this, so the returned subscriptions are kept in members and must not
  // outlive the object.
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe(
      [this](const std::vector<std::uint8_t>& config) { ZukiConfigurationEvent(config); });
  battery_ = ZukiInterface::BatteryEvent.Subscribe([this](std::uint8_t c, std::uint8_t m) { BatteryEvent(c, m); });
  version_ = ZukiInterface::FirmwareVersionEvent.Subscribe([this](const std::string& v) { FirmwareVersionEvent(v); });
  loudness_ = ZukiInterface::SoundLoudnessEvent.Subscribe([this](std::uint8_t l) { SoundLoudnessEvent(l); });
  moduleReports_ = ZukiInterface::ModuleUpdateEvent.Subscribe([this](std::uint8_t, std::uint8_t, std::uint8_t status, std::uint8_t) {
    if (status == 0) moduleBehind_ = true;  // the robot's "needs update"
  });
  // Every connection's handshake puts the robot back in its normal mode, so a lost link ends the
  // module-update mode the switch shows.
  linkState_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int state) {
    if (state == ZukiPlugin::StateDisconnected) EndModuleUpdateMode();
  });
  if (auto* m = engine::Scene::FindObjectOfType<ConnectionManager>(true)) {
    connectionManager_ = m->ref<ConnectionManager>();
    connected_ = m->ZukiConnectedEvent.Subscribe([this] { OnZukiConnected(); });
  }
  if (auto* r = engine::Scene::FindObjectOfType<ReconnectionManager>(true)) reconnectionManager_ = r->ref<ReconnectionManager>();

  // The link may be older than this screen, and its events may have passed already. The module
  // count and battery are therefore filled from the values ZukiInterface holds.
  if (Connected()) {
    if (auto* m = connectionManager_.Get()) m->SetEnabled(false);  // no scan while a robot is connected
    ShowBlocks();
    BatteryEvent(ZukiInterface::batteryCapacity(), ZukiInterface::batteryMode());
  } else if (auto* r = reconnectionManager_.Get()) {
    // With no robot there is nothing to reconnect to; OnZukiConnected switches this manager on.
    r->SetEnabled(false);
  }
  ShowConnectedScreen(Connected());
  PlacePages();
  // No animation here: the hub opens directly on the remembered page instead of sliding to it.
  SelectScreen(handover::hubPage, false);
  // Covers a version that arrived before the subscription above; later ones come through
  // FirmwareVersionEvent.
  FirmwareCheck();
  SetText(view_.name, ZukiPlugin::LastName());
  RefreshLoudness();
}

void VuDoziv::OnDestroy() {
  configuration_ = {};
  battery_ = {};
  version_ = {};
  loudness_ = {};
  connected_ = {};
  moduleReports_ = {};
  linkState_ = {};
}

void VuDoziv::OnApplicationFocus(bool focused) {
  if (focused) ZukiInterface::RequestZukiConfigurationIfReady();  // modules may have changed meanwhile
}

// ---- Pages -------------------------------------------------------------------------------------

float VuDoziv::Width() const {
  // Without a rectangle the width is 0, which puts all pages at the same place until LateUpdate
  // sees a real width.
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  return rect ? rect->rect().width : 0;
}

// Sets everything that depends on the chosen page: the event for listeners, the device list, the
// size of the buttons, the marker and the position of the page row. An index other than the
// connection and workshop pages is announced as "projects".
void VuDoziv::SelectScreen(int index, bool animated) {
  selectedScreen = index;
  ScreenChangedEvent.Raise(index == handover::kConnectionPage ? "connection" : index == handover::kWorkshopPage ? "workshop" : "projects");
  HideDevices();
  for (std::size_t i = 0; i < view_.navigationButtons.size(); ++i)
    if (auto* button = view_.navigationButtons[i].Get())
      button->transform().SetLocalScale(static_cast<int>(i) == index ? engine::Vector3{1.4f, 1.4f, 1} : engine::Vector3{1, 1, 1});
  // An index with no button leaves the marker where it was, while the pages still move.
  if (index >= 0 && static_cast<std::size_t>(index) < view_.navigationButtons.size())
    if (auto* marker = view_.border.Get(); marker && view_.navigationButtons[static_cast<std::size_t>(index)].Get())
      marker->SetLocalPosition(view_.navigationButtons[static_cast<std::size_t>(index)]->transform().localPosition() +
                               engine::Vector3{0, -view_.borderDrop, 0});
  auto* pages = view_.container.Get();
  if (!pages) return;
  // The row moves left by the page's own offset. At width 400, page 2 stands at x = 800 within the
  // row, so the row goes to -800 and the page lands at 0.
  const engine::Vector3 target{-static_cast<float>(index) * Width(), 0, 0};
  if (animated)
    engine::Tweens::MoveLocal(pages->gameObject(), target, {.duration = 0.5, .ease = engine::Ease::QuartInOut});
  else {
    // A slide still under way would go on writing the position and undo the direct placement
    // below.
    engine::Tweens::Cancel(engine::TweenKey(pages->gameObject(), engine::TweenProperty::LocalPosition));
    pages->SetLocalPosition(target);
  }
}

void VuDoziv::SkipConnection() {
  SelectScreen(handover::kWorkshopPage, true);
  SetShown(view_.navigation, true);
}

void VuDoziv::OnRectTransformDimensionsChange() { PlacePages(); }

void VuDoziv::LateUpdate() {
  // Catches a width change that came without the dimensions callback; placedWidth_ keeps the pages
  // from being placed again every frame.
  if (Width() != placedWidth_) PlacePages();
}

void VuDoziv::PlacePages() {
  const float w = Width();
  placedWidth_ = w;
  for (std::size_t i = 0; i < view_.screens.size(); ++i)
    if (auto* page = view_.screens[i].Get()) {
      // Only x is computed, as index times width; y and z stay as the page had them.
      auto p = page->localPosition();
      page->SetLocalPosition({static_cast<float>(i) * w, p.y, p.z});
    }
}

// ---- Connection page ---------------------------------------------------------------------------

void VuDoziv::HideDevices() {
  SetShown(view_.showAllDevices, true);
  if (auto* m = connectionManager_.Get()) m->ShowAllDevices(false);
}

void VuDoziv::ShowConnectedScreen(bool connected) {
  HideDevices();
  SetShown(view_.disconnectedScreen, !connected);
  SetShown(view_.connectedScreen, connected);
  // ToggleLoudness flips the state, so the test is needed: without it, losing the robot would open
  // a closed loudness panel.
  if (!connected && loudnessVisible) ToggleLoudness();
}

void VuDoziv::OnZukiConnected() {
  if (auto* m = connectionManager_.Get()) m->SetEnabled(false);
  if (auto* r = reconnectionManager_.Get()) r->SetEnabled(true);
  // The name and loudness may belong to another robot than the last one, so both are refreshed on
  // each connection.
  SetText(view_.name, ZukiPlugin::LastName());
  SetShown(view_.renamedNote, false);
  ShowConnectedScreen(true);
  RefreshLoudness();
}

void VuDoziv::Disconnect() {
  // Reconnection is switched off before the link is dropped; otherwise a deliberate disconnect
  // could be taken for a lost link and undone.
  if (auto* r = reconnectionManager_.Get()) r->SetEnabled(false);
  if (auto* m = connectionManager_.Get()) m->SetEnabled(true);
  ShowConnectedScreen(false);
  ZukiPlugin::DisconnectDevice(true);
}

void VuDoziv::EndRename() {
  auto* field = view_.name.Get();
  if (!field) return;
  // A refused name is replaced by the last one, which then makes the comparison below equal, so
  // the function ends without sending anything.
  if (!NameAccepted(field->text())) field->SetTextWithoutNotify(ZukiPlugin::LastName());
  const std::string text = field->text();
  if (text == ZukiPlugin::LastName()) return;
  // The name has to go out while the link is still open, hence before Disconnect.
  ZukiInterface::SetZukiName(text);  // the robot keeps the first 16 characters
  ZukiPlugin::SetLastName(text);
  Disconnect();
  // The robot takes its new name by leaving: the list it left for tells the child so, and how on.
  std::string note = Zukiworks::Localization::Vocabulary::Instance().Item("hub.renamed");
  // Puts the new name in place of the first "{0}", three characters long; a translation without it
  // is shown unchanged.
  if (auto at = note.find("{0}"); at != std::string::npos) note.replace(at, 3, text);
  SetText(view_.renamedNote, note);
  SetShown(view_.renamedNote, true);
}

// ---- Robot displays ----------------------------------------------------------------------------

void VuDoziv::ShowBlocks() { SetText(view_.blocks, std::to_string(ModuleCount(ZukiInterface::configInt()))); }

// The bytes are not read here: the count comes from ZukiInterface::configInt().
void VuDoziv::ZukiConfigurationEvent(const std::vector<std::uint8_t>&) { ShowBlocks(); }

// The gauge moves in fifths while the text is exact: a capacity of 45 fills 0.6 and reads "45%".
void VuDoziv::BatteryEvent(std::uint8_t capacity, std::uint8_t) {
  if (auto* gauge = kit::Ref(view_.battery, "VuDoziv.battery")) {
    gauge->SetFillAmount(BatteryFill(capacity));
    gauge->SetColor(BatteryColor(capacity));
  }
  SetText(view_.batteryText, std::to_string(capacity) + "%");
}

void VuDoziv::SoundLoudnessEvent(std::uint8_t value) { SetLoudness(value); }

// Only sends the question. The answer comes back as SoundLoudnessEvent, which passes it to
// SetLoudness.
void VuDoziv::RefreshLoudness() {
  // Asking with no robot on the line would put a frame on a closed link.
  if (Connected()) ZukiInterface::SoundLoudness(false, 0);
}

void VuDoziv::SetLoudness(int value) {
  // Display only: the slider's own handler must not answer with a rounded value.
  if (auto* slider = kit::Ref(view_.loudnessSlider, "VuDoziv.loudnessSlider")) slider->SetValueWithoutNotify(static_cast<float>(value / 10));
  // Loudness 0 shows the crossed outline. The button and waves use the full value, while the
  // slider works in tens: 57 puts it at 5.
  if (auto* button = kit::Ref(view_.loudnessButton, "VuDoziv.loudnessButton")) button->SetSprite(value > 0 ? outlineRegular : view_.outlineCrossed);
  const int waves = static_cast<int>(view_.loudnessWaves.size());
  for (int i = 0; i < waves; ++i) SetShown(view_.loudnessWaves[static_cast<std::size_t>(i)], WaveShown(i, waves, value));
}

// Turns slider steps back into loudness, so position 6 becomes 60, and updates the display; no
// command is sent to the robot here.
void VuDoziv::LoudnessChanged(float value) { SetLoudness(engine::RoundToInt<int>(value * 10)); }

void VuDoziv::ToggleLoudness() {
  loudnessVisible = !loudnessVisible;
  auto* group = view_.loudnessGroup.Get();
  if (group) {
    // Touch input changes at once, ahead of the half-second fade, so a panel that is fading out no
    // longer takes touches.
    group->SetInteractable(loudnessVisible);
    group->SetBlocksRaycasts(loudnessVisible);
  }
  const float from = loudnessVisible ? 0.f : 1.f;
  engine::Tweens::Value({.duration = 0.5,
                         .ease = engine::Ease::QuartOut,
                         .key = engine::TweenKey(this),
                         .onUpdate =
                             [g = view_.loudnessGroup, b = view_.loudnessBlock](float alpha) {
                               // The tween may outlast the view, so it holds references and checks
                               // them on each step instead of using this.
                               if (auto* group = g.Get()) group->SetAlpha(alpha);
                               if (auto* block = b.Get()) {
                                 auto p = block->localPosition();
                                 // One value drives both effects: at 0 the block rests at y = 0,
                                 // and at 1 it stands at the full LoudnessBlockDrop.
                                 block->SetLocalPosition({p.x, alpha * LoudnessBlockDrop, p.z});
                               }
                             }},
                        from, 1.f - from);
}

void VuDoziv::ToggleModuleUpdate() {
  moduleUpdateToggle = !moduleUpdateToggle;
  SetText(view_.moduleUpdateText, kit::Text::Key(moduleUpdateToggle ? "hub.module_updates.on" : "hub.module_updates.off"));
  ZukiInterface::SetApplication(moduleUpdateToggle ? 2 : 1);
  // A check left from an earlier switch-on would end too soon for the new one and announce its
  // result early.
  if (moduleCheck_) StopRoutine(moduleCheck_), moduleCheck_ = {};
  if (moduleUpdateToggle) {
    // Cleared before the wait starts, so only reports from this period count.
    moduleBehind_ = false;
    moduleCheck_ = StartRoutine(ModuleCheck());
  }
}

// Resets the switch without calling SetApplication, since it runs when the link has already gone.
// ToggleModuleUpdate is the path for a connected robot.
void VuDoziv::EndModuleUpdateMode() {
  if (!moduleUpdateToggle) return;
  moduleUpdateToggle = false;
  if (moduleCheck_) StopRoutine(moduleCheck_), moduleCheck_ = {};
  SetText(view_.moduleUpdateText, kit::Text::Key("hub.module_updates.off"));
}

// The robot reports only the modules that are behind: silence means there is nothing to update.
engine::Routine VuDoziv::ModuleCheck() {
  co_await engine::WaitSeconds(ModuleCheckSeconds);
  // The routine is past its wait, so it clears its own handle and later toggles do not try to stop
  // it.
  moduleCheck_ = {};
  if (moduleUpdateToggle && !moduleBehind_) SetText(view_.moduleUpdateText, kit::Text::Key("hub.module_updates.none"));
}

void VuDoziv::ToggleEdit() {
  edit = !edit;
  ICodeProjectCard::crossesShown = edit;
  // The hidden section of the code page too, so that its cards show their crosses once it is chosen.
  for (auto* card : engine::Scene::FindObjectsOfType<ICodeProjectCard>(true)) card->ShowCross(edit);
  SetText(view_.editButton, kit::Text::Key(edit ? "hub.done" : "hub.edit"));
}

// Live project cards have their own flag, so editing them does not affect the code project cards,
// and the reverse.
void VuDoziv::ToggleEdit2() {
  edit2 = !edit2;
  for (auto* card : engine::Scene::FindObjectsOfType<ILiveProjectCard>()) card->ShowCross(edit2);
  SetText(view_.editButtonLive, kit::Text::Key(edit2 ? "hub.done" : "hub.edit"));
}

// ---- Firmware ----------------------------------------------------------------------------------

void VuDoziv::FirmwareVersionEvent(const std::string&) { FirmwareCheck(); }

void VuDoziv::FirmwareCheck() {
  // Only a robot that is here can be updated; the cached version of a robot that has gone must
  // not open the dialog.
  if (!Connected()) return;
  const std::string& version = ZukiInterface::firmwareVersion();
  bool needed = false;
  if (ZukiInterface::Zuki_2()) {
    // Zuki_3 is asked only inside the Zuki_2 branch, so it chooses between the two newest versions
    // just where Zuki_2 also holds.
    const std::string_view newest = ZukiInterface::Zuki_3() ? ZukiInterface::LastZuki3Version : ZukiInterface::LastZuki2Version;
    auto c = DottedVersion::Compare(version, newest);
    if (!c) return;  // a version that does not parse ends the check
    needed = *c < 0;
  } else {
    // No version has been reported yet; the check runs again when FirmwareVersionEvent arrives.
    if (version.empty()) return;
    engine::Log::Info("firmware version=" + engine::EscapeForLog(version) + " length=" + std::to_string(version.size()));
    engine::Log::Info("remote version=" + engine::EscapeForLog(remoteFirmwareVersion) + " length=" + std::to_string(remoteFirmwareVersion.size()));
    // An update is assumed unless the version supports long messages; only then does the
    // comparison with remoteFirmwareVersion decide.
    needed = true;
    if (ZukiInterface::SupportLongMessage(version)) {
      auto c = DottedVersion::Compare(version, remoteFirmwareVersion);
      if (!c) return;
      needed = *c < 0;
    }
  }
  if (!needed) return;
  firmware::ShowFirmwareUpdate(false);
}
