/*
 * Runs a queue of module updates, one at a time, behind an overlay with a row per module. Robot
 * reports add rows, and StartUpdate sends the command for the first waiting row and sets a
 * deadline. An end report, the timeout in Update or the unplugging of the running module leads
 * back to StartUpdate, which takes the next row or shows the closing screen. A lost link stops the
 * queue instead. The row's own status is the queue's state, while updating_ tells whether the
 * queue may advance and screen_ whether a configuration report may redraw the offer.
 */
#include "app/firmware/FirmwareUpdateModule.h"

#include <algorithm>
#include <array>

#include "app/firmware/FirmwareTexts.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "link/IRunningProgram.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

namespace firmware {

namespace {
// Pictures by ModuleType number; one drawing style serves every generation.
constexpr std::array<const char*, 15> kModuleSprites = {
    "modules",        "module_motor",  "module_servo", "module_led",    "module_matrix",
    "module_ir",      "module_camera", "module_button", "modules",      "module_meteo",
    "module_ultrasonic", "module_motion", "module_linetracker", "module_accelerometer", "module_matrix"};
// Icons by status number.
constexpr std::array<const char*, 6> kStatusSprites = {"arrow_down", "spinner", "check", "spinner", "check", "cross"};

// A ref whose image is unset or gone is skipped silently.
void SetSprite(const engine::Ref<engine::Image>& image, const char* name) {
  if (auto* i = image.Get()) i->SetSprite(UiSprites::Get(name));
}
}  // namespace

// The table covers 0 to 14; a number outside it, such as 15 or -1, gets the general "modules"
// picture instead of reading past the array.
void FirmwareUpdateModuleItem::SetModule(int module) {
  SetSprite(view_.moduleImage, module >= 0 && module < static_cast<int>(kModuleSprites.size()) ? kModuleSprites[module] : "modules");
}

// The status is stored before any picture is touched, because the overlay reads it back to choose
// the next module, even if the row has no status image.
void FirmwareUpdateModuleItem::SetStatus(Status status) {
  status_ = status;
  const auto n = static_cast<std::size_t>(status);
  SetSprite(view_.statusImage, n < kStatusSprites.size() ? kStatusSprites[n] : "cross");
  if (auto* i = view_.statusImage.Get()) {
    // Setting the angle on each change also clears whatever tilt the spinning in Update left
    // behind, so a check or cross stands upright.
    i->transform().SetLocalEulerAngles({0, 0, status == Status::NeedsUpdate ? 180.f : 0.f});  // the arrow points up while it waits
    // The failed cross keeps its own red and white: tinted navy it read as a dark blot.
    const bool good = status == Status::Done || status == Status::AlreadyUpToDate;
    i->SetColor(status == Status::Failed ? engine::Color{1, 1, 1, 1} : good ? kit::Palette::Green() : kit::Palette::Navy());
  }
}

// The angle comes straight from the clock and is not accumulated, so a slow frame causes no drift:
// 270 degrees a second makes a full turn in 4/3 seconds. The minus sign turns it clockwise.
void FirmwareUpdateModuleItem::Update() {
  if (status_ != Status::Updating) return;
  if (auto* i = view_.statusImage.Get()) i->transform().SetLocalEulerAngles({0, 0, static_cast<float>(-270.0 * engine::Time::FrameTime())});
  engine::FrameDemand::Next();  // it turns: a window at rest would show it standing still
}

// The retry button and the controls' row are left out because SetScreen copes without them.
void FirmwareUpdateModule::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "FirmwareUpdateModule.canvas", view_.canvas);
  kit::Need(out, "FirmwareUpdateModule.message", view_.message);
  kit::Need(out, "FirmwareUpdateModule.message2", view_.message2);
  kit::Need(out, "FirmwareUpdateModule.update", view_.update);
  kit::Need(out, "FirmwareUpdateModule.finish", view_.finish);
  kit::Need(out, "FirmwareUpdateModule.checkmark", view_.checkmark);
  kit::Need(out, "FirmwareUpdateModule.container", view_.container);
  kit::Need(out, "FirmwareUpdateModule.list", view_.list);
}

void FirmwareUpdateModule::Awake() { kit::CheckRequired(*this); }

// The handlers capture a ref and not the raw pointer, so an event that arrives after the component
// is gone finds nothing and does nothing.
void FirmwareUpdateModule::Start() {
  auto self = ref<FirmwareUpdateModule>();
  subscriptions_.push_back(ZukiInterface::ModuleUpdateEvent.Subscribe([self](std::uint8_t a, std::uint8_t i, std::uint8_t s, std::uint8_t t) {
    if (auto* m = self.Get()) m->ModuleUpdateEvent(a, i, s, t);
  }));
  // The event's bytes are not used; the handler reads the configuration from ZukiInterface itself.
  subscriptions_.push_back(ZukiInterface::ZukiConfigurationEvent.Subscribe([self](const std::vector<std::uint8_t>&) {
    if (auto* m = self.Get()) m->ZukiConfigurationEvent();
  }));
  subscriptions_.push_back(ZukiPlugin::ConnectionStateChangedEvent.Subscribe([self](int state) {
    if (auto* m = self.Get()) m->ConnectionStateChanged(state);
  }));
}

void FirmwareUpdateModule::OnDestroy() { subscriptions_.clear(); }

bool FirmwareUpdateModule::IsShown() const {
  auto* c = view_.canvas.Get();
  return c && c->activeSelf();
}

// Counts the available modules as a whole, not the rows listed here. The limit itself passes: 17
// modules may update, 18 may not.
bool FirmwareUpdateModule::TooMany() { return ::Module::NumberAvailableModules() > TooMuch; }

// Sets every control on each call, so nothing of the previous screen can linger. An empty message2
// hides the second line and a null finish hides that button.
void FirmwareUpdateModule::SetScreen(const char* message, const std::string& message2, bool update, bool updateEnabled,
                                     const char* finish, bool checkmark, bool retry) {
  SetKey(view_.message, message);
  if (auto* t = kit::Ref(view_.message2, "FirmwareUpdateModule.message2")) t->gameObject()->SetActive(!message2.empty());
  if (!message2.empty()) SetPlain(view_.message2, message2);
  if (auto* b = kit::Ref(view_.update, "FirmwareUpdateModule.update")) {
    b->gameObject()->SetActive(update);
    b->SetInteractable(updateEnabled);
  }
  if (auto* b = kit::Ref(view_.finish, "FirmwareUpdateModule.finish")) b->gameObject()->SetActive(finish != nullptr);
  if (finish) SetKey(view_.finishLabel, finish);
  if (auto* b = view_.retry.Get()) b->gameObject()->SetActive(retry);
  // An empty row of controls would keep the list from the room below it.
  if (auto* row = view_.buttons.Get()) row->SetActive(update || finish != nullptr);
  if (auto* c = kit::Ref(view_.checkmark, "FirmwareUpdateModule.checkmark")) c->SetActive(checkmark);
  // The list and the checkmark share one place, so exactly one of them is switched on.
  if (auto* l = kit::Ref(view_.list, "FirmwareUpdateModule.list")) l->SetActive(!checkmark);
}

void FirmwareUpdateModule::SetInitScreen() {
  screen_ = Screen::Ready;
  SetScreen("firmware.module.needs_update", "", true, true, nullptr, false);
}
// Unlike the updating screen, this one keeps the Update button in view but disabled.
void FirmwareUpdateModule::SetTooMuchScreen() {
  screen_ = Screen::TooMany;
  // The text names the limit the check enforces.
  SetScreen("firmware.module.needs_update", Format("firmware.module.too_many", TooMuch), true, false, nullptr, false);
}
void FirmwareUpdateModule::SetUpdatingScreen() {
  screen_ = Screen::Updating;
  SetScreen("firmware.module.updating", Format("firmware.module.dont_disconnect", ""), false, false, nullptr, false);
}
// The only screen that offers Retry; its finish button carries the "continue" label.
void FirmwareUpdateModule::SetFailedScreen() {
  screen_ = Screen::Failed;
  SetScreen("firmware.module.failed", Format("firmware.module.replug", ""), false, false, "firmware.module.continue", false, true);
}
void FirmwareUpdateModule::SetFinishScreen() {
  screen_ = Screen::Finished;
  SetScreen("firmware.module.all_set", "", false, false, "firmware.module.finish", true);
}

// Only toggles the canvas: the rows, the queue and updating_ stay as they are, so a caller that
// ends an update must reset those itself.
void FirmwareUpdateModule::Show(bool show) {
  if (auto* c = kit::Ref(view_.canvas, "FirmwareUpdateModule.canvas")) c->SetActive(show);
}

// Without a container neither row nor entry is made, so an entry always starts out with a row to
// carry its status.
void FirmwareUpdateModule::AddModule(std::uint8_t address, std::uint8_t index, std::uint8_t type) {
  auto* container = view_.container.Get();
  if (!container) return;
  auto* row = BuildFirmwareUpdateModuleItem(container);
  row->SetModule(type);
  row->SetStatus(Status::NeedsUpdate);
  modules_.push_back({address, index, type, row->ref<FirmwareUpdateModuleItem>()});
}

void FirmwareUpdateModule::CheckModules() {
  if (modules_.empty()) return Show(false);
  if (TooMany()) SetTooMuchScreen();
  else SetInitScreen();
  Show(true);
}

// A module is matched by address and type together; the index is only stored, for the check
// against the configuration bits.
void FirmwareUpdateModule::ModuleUpdateEvent(std::uint8_t address, std::uint8_t index, std::uint8_t status, std::uint8_t type) {
  auto it = std::find_if(modules_.begin(), modules_.end(), [&](const Module& m) { return m.address == address && m.type == type; });
  const auto s = static_cast<Status>(status);
  if (s == Status::NeedsUpdate) {
    // A repeated report of a listed module is dropped, so it gets no second row, and one that
    // failed stays failed until Retry.
    if (it != modules_.end()) return;
    AddModule(address, index, type);
    CheckModules();
    return;
  }
  // Only the three end states go further; a progress report such as Updating must not advance the
  // queue.
  if (s != Status::Done && s != Status::AlreadyUpToDate && s != Status::Failed) return;
  if (it == modules_.end()) return;  // not one of ours
  if (auto* item = it->item.Get()) item->SetStatus(s);
  // A module that succeeded leaves the list, while a failed one stays: Retry needs its entry, and
  // a list that is not empty is how StartUpdate knows to show the failed screen.
  if (s != Status::Failed) {
    if (auto* item = it->item.Get()) engine::Destroy(item->gameObject());
    modules_.erase(it);
  }
  // The next module starts only while the user's update runs: a late report after the user
  // finished, or a stray one, must not start an update nobody asked for.
  if (updating_) StartUpdate();
}

// Serves both as the start of the update and as the step after each module. With three modules of
// which the second fails, the first and third are erased, no row is waiting any more, and the one
// left over brings up the failed screen.
void FirmwareUpdateModule::StartUpdate() {
  if (TooMany()) {
    SetTooMuchScreen();
    updating_ = false;
    return;
  }
  auto next = std::find_if(modules_.begin(), modules_.end(), [](const Module& m) {
    auto* item = m.item.Get();
    return item && item->status() == Status::NeedsUpdate;
  });
  if (next == modules_.end()) {
    if (modules_.empty()) SetFinishScreen();
    else SetFailedScreen();
    updating_ = false;
    return;
  }
  // A running program is stopped before the update command goes out.
  if (auto* editor = engine::Scene::FindObjectOfType<IRunningProgram>(true); editor && editor->run()) editor->ToggleRun();
  ZukiInterface::ModuleUpdate(next->address, next->type);
  // The row can be used without a check because the search above accepts only entries whose row is
  // alive.
  next->item.Get()->SetStatus(Status::Updating);
  SetUpdatingScreen();
  updating_ = true;
  // Each module gets its own full time: with the default 30 seconds, one started at 100 fails at
  // 130, however long the earlier ones took.
  deadline_ = engine::Time::FrameTime() + def_.moduleTimeoutSeconds;
}

// Only marks the rows; the caller decides what follows, the next module after a timeout or the
// failed screen after a lost link.
void FirmwareUpdateModule::FailRunning(const std::string& why) {
  for (auto& m : modules_) {
    auto* item = m.item.Get();
    if (!item || item->status() != Status::Updating) continue;
    engine::Log::Warning("Module update of address " + std::to_string(m.address) + " type " + std::to_string(m.type) + " failed: " + why);
    item->SetStatus(Status::Failed);
  }
}

void FirmwareUpdateModule::Update() {
  if (!updating_) return;
  if (engine::Time::FrameTime() < deadline_) {
    // Asks for a frame by the deadline, so the timeout is noticed even when nothing else makes the
    // window draw.
    engine::FrameDemand::ByFrameTime(deadline_);
    return;
  }
  // Failing the silent module has to come first: StartUpdate skips rows that are not waiting, so
  // it moves on to the next one and does not touch this one again.
  FailRunning("no answer");
  StartUpdate();
}

void FirmwareUpdateModule::ConnectionStateChanged(int state) {
  if (!updating_ || state != ZukiPlugin::StateDisconnected) return;
  // Nothing more will come over a lost link: the module failed, and the rest wait for the user.
  FailRunning("the link was lost");
  updating_ = false;
  SetFailedScreen();
}

void FirmwareUpdateModule::ZukiConfigurationEvent() {
  // The robot reports its modules whenever it is asked (the window regaining focus asks too):
  // only the offer follows the count. The finish and failed screens wait for the child's tap, and
  // a finish screen has no rows left to lose.
  if (!updating_ && (screen_ == Screen::Ready || screen_ == Screen::TooMany)) {
    if (TooMany()) SetTooMuchScreen();
    else SetInitScreen();
  }
  const std::uint64_t config = static_cast<std::uint64_t>(ZukiInterface::configInt());
  // Each module index has one bit in the configuration: with the value 9 (bits 0 and 3) the
  // modules 0 and 3 stay and module 1 is dropped with its row. The remainder keeps the shift below
  // 64, as a wider one is undefined; index 70 would test bit 6.
  std::erase_if(modules_, [config](const Module& m) {
    if (config & (std::uint64_t{1} << (m.index % 64))) return false;
    if (auto* item = m.item.Get()) engine::Destroy(item->gameObject());
    return true;
  });
  if (modules_.empty()) {
    // The finish screen is reached with an empty list, so an empty list must not close it.
    if (screen_ == Screen::Finished) return;
    updating_ = false;  // the module being updated was unplugged, and none is left
    return Show(false);
  }
  // A module unplugged during its update sends no end: the next one goes on at once.
  const bool running = std::any_of(modules_.begin(), modules_.end(), [](const Module& m) {
    auto* item = m.item.Get();
    return item && item->status() == Status::Updating;
  });
  if (updating_ && !running) StartUpdate();
}

// Puts failed rows back in the queue but sends nothing; a StartUpdate has to follow.
void FirmwareUpdateModule::ResetFailed() {
  for (auto& m : modules_)
    if (auto* item = m.item.Get(); item && item->status() == Status::Failed) item->SetStatus(Status::NeedsUpdate);
}

// The reset must come first, or StartUpdate would find no waiting row and show the failed screen
// again.
void FirmwareUpdateModule::Retry() {
  ResetFailed();
  StartUpdate();
}

// Closes the overlay from whichever screen it is on. The rows are destroyed before the entries are
// cleared, since the entries hold the refs that lead to them. The next outdated module reported
// starts a new list and sets the screen afresh.
void FirmwareUpdateModule::Finish() {
  Show(false);
  for (auto& m : modules_)
    if (auto* item = m.item.Get()) engine::Destroy(item->gameObject());
  modules_.clear();
  updating_ = false;
}

}  // namespace firmware
