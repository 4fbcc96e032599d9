/*
 * Runs the live screen from opening to leaving. Start subscribes to robot events, makes sure a
 * LiveSession exists and loads the handed-over project or workshop layout into the grid. Play and
 * Stop switch the placed controls between being arranged and being operated, and slide the menu
 * out and in. Leave may ask first, SaveAndExit writes the layout if the grid's projectChanged flag
 * is set, and JustExit picks the next screen. That flag and playing_ carry the state between these
 * steps.
 */
#include "live/WorkspaceLive.h"

#include "projects/ProjectFile.h"
#include "engine/core/Log.h"
#include "engine/input/MotionSensors.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/storage/Storage.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "live/ControlData.h"
#include "live/LiveSession.h"
#include "live/ControlKinds.h"
#include "live/ControlTemplates.h"
#include "live/DriveController.h"
#include "live/LivePreview.h"
#include "live/ProjectLive.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"
#include "ui/notifications/SaveFailedBanner.h"

namespace {
// Also the last index of the label keys in Update, so both must change together.
constexpr int kConnected = 2;  // ZukiPlugin::ConnectionState once the robot answers
}

void WorkspaceLive::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "WorkspaceLive.grid", view_.grid);
  kit::Need(out, "WorkspaceLive.menu", view_.menu);
  kit::Need(out, "WorkspaceLive.workspace", view_.workspace);
  kit::Need(out, "WorkspaceLive.slide", view_.slide);
  kit::Need(out, "WorkspaceLive.playButton", view_.playButton);
}

void WorkspaceLive::Awake() { kit::CheckRequired(*this); }

void WorkspaceLive::Start() {
  // The handlers in Start hold a Ref and test it, so an event that finds the screen gone does
  // nothing. This one only raises flags; the commands go out with the next flush.
  connection_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([self = ref<WorkspaceLive>()](int state) {
    WorkspaceLive* w = self.Get();
    // A robot that (re)connects during play has lost what it was sent: send every output again.
    if (w && w->playing_ && state == kConnected)
      if (LiveSession* session = LiveSession::Of(w)) session->outputs().MarkAllChanged();
  });
  config_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([self = ref<WorkspaceLive>()](const ZukiInterface::Bytes&) {
    if (WorkspaceLive* w = self.Get()) w->RefreshMenu();
  });
  LiveSession* session = LiveSession::Of(this);
  if (!session) {
    // Without a session, one is made on the topmost parent. This has to happen before the wiring
    // subscription below, which needs it.
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    session = root->AddComponent<LiveSession>();
  }
  wiring_ = session->wiringRequested().Subscribe([self = ref<WorkspaceLive>()](engine::Ref<DriveController> drive) {
    WorkspaceLive* w = self.Get();
    if (DriveController* d = drive.Get(); w && d) w->OpenWiring(*d);
  });
  engine::GameObject* menuObject = kit::Ref(view_.menu, "WorkspaceLive.menu");
  if (auto* menu = menuObject ? dynamic_cast<engine::RectTransform*>(&menuObject->transform()) : nullptr) {
    // The menu starts out of view and slides in as the screen opens.
    menuHome_ = menu->anchoredPosition();
    // The home position has to be recorded before this move, because ShowMenu computes every menu
    // position from it.
    menu->SetAnchoredPosition({menuHome_.x - menu->size().x, menuHome_.y});
  }
  ShowMenu(true);
  RefreshMenu();
  // An open project wins over a workshop layout; with neither, the grid stays as it is.
  if (const ProjectLiveXml* xml = handover::liveProject.Get<ProjectLiveXml>()) LoadProject(*xml);
  else if (handover::workshop) LoadWorkshop(*handover::workshop);
  // Clears whatever loading did to the flag, so leaving an untouched layout neither asks nor
  // saves. It must stay after the loading above.
  if (Grid* grid = kit::Ref(view_.grid, "WorkspaceLive.grid")) grid->projectChanged = false;
  // LoadProject ends with the same call, but a screen opened without a layout never gets there.
  SetPlayable();
  ZukiInterface::RequestZukiConfigurationIfReady();
}

void WorkspaceLive::OnApplicationFocus(bool focused) {
  // Modules may have been plugged while the app was away.
  if (focused) ZukiInterface::RequestZukiConfigurationIfReady();
}

void WorkspaceLive::Update() {
  const int state = ZukiPlugin::ConnectionState();
  if (state == shownState_) return;
  // Remembered even for a state without a label, so the text is written only when the state
  // changes.
  shownState_ = state;
  // Disconnected, connecting, connected; any other state leaves the text as it is.
  constexpr const char* kStateKeys[] = {"live.disconnected", "live.connecting", "live.connected"};
  if (state >= 0 && state <= kConnected) kit::SetText(view_.connection.Get(), kit::Text::Key(kStateKeys[state]));
}

void WorkspaceLive::LoadWorkshop(const std::string& name) {
  const std::string path = engine::Storage::ShippedFile("Play/Workshop" + name + ".xml");
  auto text = engine::Storage::ReadText(path);
  ProjectLiveXml xml;
  // An unreadable file and one that does not parse end alike: a warning, and no controls added.
  if (!text || !Zukiworks::Orrery::ProjectFile::Read(*text, xml)) {
    engine::Log::Warning("live: workshop layout " + path + " cannot be read");
    return;
  }
  LoadProject(xml);
}

void WorkspaceLive::LoadProject(const ProjectLiveXml& xml) {
  Grid* grid = kit::Ref(view_.grid, "WorkspaceLive.grid");
  if (!grid) return;
  // The pointers refer into xml.controls, so that list must not change until the last loop is
  // done.
  std::vector<std::pair<ZukiComponent*, const ControlXml*>> made;
  for (const ControlXml& saved : xml.controls) {
    // A bad control is skipped with a warning, and the rest of the layout still loads.
    if (auto problem = ControlKinds::Problem(saved)) {
      engine::Log::Warning("live: control skipped: " + *problem);
      continue;
    }
    ZukiComponent* control = CreateComponent(saved.type, saved.index, grid->gameObject());
    if (!control) continue;
    if (auto* data = control->gameObject()->GetComponent<ControlData>()) data->ReadControlXml(saved);
    using H = ControlXml::HorizontalAlign;
    using V = ControlXml::VerticalAlign;
    // Saved positions are offsets from the edge or centre they are aligned to. On a grid 12 wide,
    // x -2 aligned Right becomes 10 and x 1 aligned Center becomes 7, so a control keeps its side
    // on a grid of another size. Vertically, Top adds the full height, so y counts upwards from
    // the bottom.
    control->x = saved.x + (saved.alignx == H::Center ? grid->width() / 2 : saved.alignx == H::Right ? grid->width() : 0);
    control->y = saved.y + (saved.aligny == V::Center ? grid->height() / 2 : saved.aligny == V::Top ? grid->height() : 0);
    made.emplace_back(control, &saved);
  }
  // Every control keeps a place of its own, so the next save keeps them all: a layout made on a
  // larger screen widens the grid, which then scrolls, first to the columns the layout holds, and
  // the controls whose own places are free take them before any other looks for one.
  grid->WidenToSavedColumns();
  grid->TakeOwnPlaces();
  for (const auto& [control, saved] : made) {
    // Controls that already got their own cells are left alone; only the others look for a free
    // place, and failing to find one is logged without ending the load.
    if (!control->holdsCells && !grid->KeepComponent(*control)) engine::Log::Warning("live: no free place for " + saved->type);
    // Kind and index must both match, so an entry for the same kind with another index is not
    // given this control.
    for (auto& handle : view_.entries)
      if (ComponentCreator* entry = handle.Get(); entry && entry->entry().kind == saved->type && entry->entry().index == saved->index)
        entry->Adopt(*control);
  }
  SetPlayable();
}

void WorkspaceLive::RefreshMenu() {
  const auto& cache = ZukiInterface::config();
  const ZukiInterface::Bytes config(cache.begin(), cache.end());
  // Either sensor will do, since TiltController falls back to the accelerometer when there is no
  // gyroscope.
  const bool tilts = engine::MotionSensors::gyroscopeSupported() || engine::MotionSensors::accelerometerSupported();
  for (auto& handle : view_.entries)
    if (ComponentCreator* entry = handle.Get()) entry->gameObject()->SetActive(MenuEntries::Visible(entry->entry(), config, tilts));
}

std::vector<ZukiComponent*> WorkspaceLive::Placed() const {
  const Grid* grid = kit::Ref(view_.grid, "WorkspaceLive.grid");
  return grid ? grid->Controls() : std::vector<ZukiComponent*>{};
}

// Play needs at least one placed control; the hint shows exactly when there is none.
void WorkspaceLive::SetPlayable() {
  const bool any = !Placed().empty();
  if (engine::Button* play = kit::Ref(view_.playButton, "WorkspaceLive.playButton")) play->SetInteractable(any);
  if (engine::GameObject* hint = view_.hint.Get()) hint->SetActive(!any);
}

void WorkspaceLive::ShowMenu(bool show) {
  // Asking for the state already in place must not restart the slide, which would make the menu
  // jump back to its starting point.
  if (show == menuVisible_) return;
  menuVisible_ = show;
  engine::GameObject* menuObject = kit::Ref(view_.menu, "WorkspaceLive.menu");
  // A menu on its way out takes no touches: nothing is created while playing.
  if (menuObject) {
    auto* group = menuObject->GetComponent<engine::CanvasGroup>();
    if (!group) group = menuObject->AddComponent<engine::CanvasGroup>();
    // Set at once and not at the end of the slide, and also when the slide is skipped below for
    // want of a menu transform or workspace.
    group->SetInteractable(show);
    group->SetBlocksRaycasts(show);
  }
  auto* menu = menuObject ? dynamic_cast<engine::RectTransform*>(&menuObject->transform()) : nullptr;
  const engine::RectTransform* area = kit::Ref(view_.workspace, "WorkspaceLive.workspace");
  if (!menu || !area) return;
  const float width = area->size().x;
  const float menuWidth = menu->size().x;
  // A workspace 1000 wide with a menu of 250 gives 0.75. The width test avoids dividing by zero
  // before the layout has a size.
  const float k = width > 0 ? (width - menuWidth) / width : 1;  // the grid's scale beside the shown menu
  // The value t is 1 with the menu shown and 0 with it hidden. With k 0.75 and a menu 250 wide, t
  // 0.5 scales the grid to 0.875 and puts the menu 125 left of home. The callback holds Refs and
  // tests them, as the objects may go away during the slide.
  engine::Tweens::Value({.duration = kMenuSeconds,
                         .ease = engine::Ease::QuadInOut,
                         .key = engine::TweenKey(this),
                         .onUpdate =
                             [m = menu->ref<engine::RectTransform>(), slide = view_.slide, home = menuHome_, menuWidth, k](float t) {
                               if (engine::RectTransform* s = slide.Get()) {
                                 const float scale = 1 + (k - 1) * t;
                                 s->SetLocalScale({scale, scale, 1});
                               }
                               if (engine::RectTransform* r = m.Get()) r->SetAnchoredPosition({home.x - menuWidth * (1 - t), home.y});
                             }},
                        show ? 0.f : 1.f, show ? 1.f : 0.f);
}

void WorkspaceLive::Play() {
  if (playing_) return;
  // Set before the controls come alive, because the reconnect handler resends outputs only while
  // this is true.
  playing_ = true;
  ShowMenu(false);
  kit::SetText(view_.playLabel.Get(), kit::Text::Key("live.stop"));
  for (ZukiComponent* c : Placed()) {
    c->SetEnabled(false);  // nothing moves while playing
    c->EnableControls(true);
  }
  // Goes last, once all the placed controls have been switched over.
  ZukiInterface::SetRunCommand(1);  // the robot is told it runs (and, on stop, that it stops)
}

// Mirrors Play and does nothing when not playing, so callers may stop without harm. The controls
// are switched off before the robot is told that the run has ended.
void WorkspaceLive::Stop() {
  if (!playing_) return;
  playing_ = false;
  ShowMenu(true);
  kit::SetText(view_.playLabel.Get(), kit::Text::Key("live.play"));
  for (ZukiComponent* c : Placed()) {
    c->EnableControls(false);
    c->SetEnabled(true);
  }
  ZukiInterface::SetRunCommand(0);
}

// Collects what a save writes, in the grid's order; a control without ControlData is left out of
// the saved layout.
std::vector<ControlXml> WorkspaceLive::Controls() const {
  std::vector<ControlXml> out;
  for (ZukiComponent* c : Placed())
    if (auto* data = c->gameObject()->GetComponent<ControlData>()) out.push_back(data->CreateControlXml());
  return out;
}

void WorkspaceLive::Leave(bool toConnection) {
  // Stored because the exit may wait for an answer in the save dialog; JustExit reads it later.
  toConnection_ = toConnection;
  if (playing_) Stop();
  const Grid* grid = kit::Ref(view_.grid, "WorkspaceLive.grid");
  engine::GameObject* dialog = view_.saveDialog.Get();
  // Only a changed workshop layout asks before saving. An ordinary project, or a screen without
  // the dialog, goes straight on to SaveAndExit.
  if (handover::workshop && grid && grid->projectChanged && dialog) {
    dialog->SetActive(true);
    return;
  }
  SaveAndExit();
}

void WorkspaceLive::OpenWiring(DriveController& drive) {
  // The panel gets its drive control before the dialog is activated, so it does not open on the
  // data of the one shown before.
  if (JoystickSettings* panel = view_.wiring.Get()) panel->SetData(&drive);
  if (engine::GameObject* dialog = view_.wiringDialog.Get()) dialog->SetActive(true);
}

void WorkspaceLive::SaveAndExit() {
  // After Leave this finds play already stopped; it matters when saving is called directly.
  if (playing_) Stop();
  const Grid* grid = kit::Ref(view_.grid, "WorkspaceLive.grid");
  if (grid && grid->projectChanged) {
    const ProjectLiveXml* open = handover::liveProject.Get<ProjectLiveXml>();
    // Stays empty for a layout that has no file yet; otherwise it names the open project's file.
    std::optional<std::string> path;
    if (open && !open->path.empty()) path = open->path;
    std::optional<ProjectLiveXml> saved;
    // The callback keeps the result in saved and reports whether there is one, so saved can be
    // dereferenced below once this test has passed.
    if (!ui::SaveFailedBanner::Attempt(view_.saveFailed.Get(), [&] { return (saved = ProjectLive::Save(ProjectLive::NameForSave(), path, Controls())).has_value(); })) {
      // The layout stays on screen, so nothing the child made is lost; the old file is untouched.
      if (engine::GameObject* dialog = view_.saveDialog.Get()) dialog->SetActive(false);
      return;
    }
    std::vector<engine::GameObject*> hide;
    for (auto& o : view_.hideOnPreview) hide.push_back(o.Get());
    engine::RectTransform* zoom = view_.zoom.Get();
    // Needs the path from the save and the controls still on screen, so it sits between saving and
    // leaving. The cast is dereferenced unchecked: the grid must sit on a RectTransform. Zoom may
    // be null, and then there is no clip either.
    LivePreview::Write(saved->path, *dynamic_cast<const engine::RectTransform*>(&grid->transform()), hide,
                       {.zoom = zoom,
                        .clip = zoom ? zoom->gameObject()->GetComponent<engine::RectMask>() : nullptr,
                        .workspace = view_.workspace.Get()});
    // Replaces the open project with the saved one, so a later save finds the path it was written
    // to.
    handover::liveProject.Set(*saved);
  }
  JustExit();
}

void WorkspaceLive::JustExit() {
  // Closes the dialog in case the exit was chosen there; without a dialog there is nothing to do.
  if (engine::GameObject* dialog = view_.saveDialog.Get()) dialog->SetActive(false);
  if (toConnection_) {
    engine::Scene::LoadScreen("connection");
    return;
  }
  // Has to be set before the hub screen is loaded. The way to the connection screen returns
  // earlier and leaves the page as it was.
  handover::hubPage = handover::PageAfterEditor(handover::kLiveProjectsPage, handover::workshop.has_value());
  engine::Scene::LoadScreen("vu_doziv");
}
