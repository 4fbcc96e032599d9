// The app's entry point: reads the settings, chooses the backends and runs the frame loop. The
// options are listed by `robokit --help` (main/CommandLine.cpp).
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "account/User.h"
#include "app/AccountLinks.h"
#include "app/HubHooks.h"
#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/NetworkRows.h"
#include "app/firmware/FactoryScreen.h"
#include "app/workshops/WorkshopServices.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "blocks/editor/ScratchProject.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/OpeningThread.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UnsavedWork.h"
#include "engine/sdl/CacheFolder.h"
#include "engine/sdl/DisplayLoss.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SessionBus.h"
#include "engine/sdl/VectorCache.h"
#include "engine/sdl/XComposeCache.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Storage.h"
#include "flow/FlowScreen.h"
#include "handover/Handover.h"
#include "link/LinkFrame.h"
#include "link/ZukiNetwork.h"
#include "link/ZukiPlugin.h"
#include "live/LiveScreen.h"
#include "live/ProjectLive.h"
#include "main/Backends.h"
#include "main/CommandLine.h"
#include "sim/SimRobot.h"
#include "sim/SimWiFiLink.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "tutorials/challenges/ChallengeScreen.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/scripts/TutorialScripts.h"
#include "tutorials/tours/CodePage.h"
#include "ui/localization/Vocabulary.h"

int main(int argc, char** argv) {
  using namespace engine;
  // Pictures up to a few megabytes (texts, vector pictures, their conversions) come from the heap
  // and reuse what the last ones freed, instead of fresh pages the kernel must fault in and clear:
  // a new screen makes dozens of them. The window's picture and larger still get pages of their own.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (AsksForHelp(args)) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  RunSettings run = RunSettings::Take(args);
  // Before any thread starts: it sets a variable of the environment, which other threads read.
  if (!run.headless) {
    XComposeCache::Use();  // later starts' windows open without parsing it again
    VectorCache::Use(CacheFolder("pictures"));  // and draw the first screen's icons from there
  }
  SessionBus::MarkWhenUnreachable();  // neither the window nor the keyring waits for a bus that cannot be made
  double seconds = 3.0;
  bool factory = false;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& key = args[i];
    if (key == "--seconds" && i + 1 < args.size()) {
      const std::string& value = args[++i];
      bool ok = false;
      float s = ParseFloat(value, 3.0f, &ok);
      if (ok && s >= 0) seconds = s;
      else Log::Warning("Ignoring --seconds " + value + ": not a number of seconds");
    } else if (key == "--factory") {
      factory = true;
    } else if (key == "--data" && i + 1 < args.size()) {
      Storage::SetDataPath(args[++i]);
    } else {
      rest.push_back(key);
    }
  }
  args = std::move(rest);
  auto wifi = TakeWiFiSettings(args);
  if (!wifi) return 2;
  auto robot = MakeRobotBackend(args);
  if (!robot) return 2;
  if (auto error = UnknownOption(args)) {
    std::fprintf(stderr, "robokit: %s\nTry 'robokit --help' for the options.\n", error->c_str());
    return 2;
  }
  // Saves (preferences, the analytics queue) are written on a thread of their own: a frame never
  // waits for the disk. Each is finished before the process ends.
  Storage::DeferWrites(true);
  // Libraries opened late and the keyring's connection are opened on a thread started now, before
  // any of them: a thread started while a library opens waits for it.
  OpeningThread::Start();
  Storage::MakeDirs(Storage::DataPath());
  Log::OpenFile(Storage::DataFile("robokit.log"));
  // The dictionary is read beside the window's opening; the first screen's texts take it from there.
  Zukiworks::Localization::Vocabulary::Prepare();
  Subscription logFlush = FrameLoop::AddHook(FramePhase::EndOfFrame, [] { Log::Flush(); });

  ZukiNetwork::bindAddress = wifi->listen.host;
  ZukiNetwork::port = wifi->listen.port;
  if (wifi->robot) {
    WiFiRobotList::configuredAddress = wifi->robot->host;
    WiFiRobotList::configuredPort = wifi->robot->port;
  }
  ZukiPlugin::Install(robot.get());
  // An exit that skips the end of main (the display's library ends the process when the display
  // goes away) stops the robot's thread before the statics it reports to are destroyed; after
  // main's own shutdown this finds nothing to stop.
  std::atexit([] { ZukiPlugin::Shutdown(); });
  // The display going away ends the process from inside the window's library: the open editor's
  // program and the saves still waiting for the disk are written first.
  DisplayLoss::BeforeTheEnd([] {
    UnsavedWork::SaveAll();
    Storage::FinishWrites();
  });
  Subscription simulatedRobotKeys = InstallSimulatedRobotControls(*robot);
  Subscription robotQueue = FrameLoop::AddHook(FramePhase::MainThreadQueue, LinkFrame::Run);

  const double start = RealTime::SinceStartup();
  {
    // The window (or the headless stand-in) sets the screen's metrics and installs the toolkit's
    // frame hooks before any screen is built.
    SdlApp app(run);
    // The keyring's and the web client's libraries open after the first picture: opened while it
    // is drawn they took cores from it, and its drawing threads' first buffers wait for a library
    // being opened (as every thread start does).
    OpeningThread::Hold(app.FirstPictureShown(), std::chrono::seconds(3));
    // The keyring is reached once the first picture is shown, after the window's own libraries
    // and the picture loader are opened. The sign-in is read there as well: the first frames do
    // not wait for the keyring to answer (or to be unlocked).
    CredentialStore::Prepare({Zukiworks::User::User::TokenKey});
    // The web client's library is opened there too, for the first request (the analytics when
    // the window gains focus, the quick login), which waits for it instead of opening it here.
    Http::OpenOnOpeningThread();
    hub::RegisterAppScreens();
    hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);  // state-machine and block programs
    hub::SetPageContent(handover::kLiveProjectsPage, live::BuildLiveProjectsPageFor<ILiveProjectCard>);
    live::RegisterLiveScreen();
    help::RegisterHelpScreens();
    CodeScreen::Register();
    tutorials::RegisterTutorialScripts();  // the tutorials' templates
    // The state-machine editor, with the parts of an open challenge or tutorial.
    Scene::RegisterScreen(CodeScreen::kName, [] {
      CodeScreen::Build();
      challenges::AddToCodeScreen();
      tutorials::AddToCodeScreen();
    });
    hub::SetPageContent(handover::kFlowProjectsPage, flow::BuildFlowProjectsPage);
    flow::RegisterFlowScreen();
    // The workshop gallery's start button opens the build's editor.
    workshops::InstallEditorOpener(workshops::App::Code, [](const workshops::EditorRequest& request) {
      if (request.tutorial.empty())
        ProjectCodeController::OpenWorkshop(request.workshop, request.guid);
      else
        ProjectCodeController::OpenTutorial(request.tutorial, request.guid);
    });
    workshops::InstallEditorOpener(workshops::App::Live, [](const workshops::EditorRequest& request) {
      handover::liveProject.Clear();
      handover::workshop = request.workshop;
      Scene::LoadScreen(live::kScreenName);
    });
    scratch::RegisterScratchScreen();
    workshops::InstallEditorOpener(workshops::App::Blockly, [](const workshops::EditorRequest& request) {
      handover::scratchProject.Clear();
      handover::workshop = request.workshop;
      Scene::LoadScreen(std::string(scratch::kScreenName));
    });
    // The Wi-Fi receiver lives for the process; the simulated robot's Wi-Fi side announces itself
    // to it and is stepped once a frame on this thread.
    auto* network = GameObject::Create("ZukiNetwork")->AddComponent<ZukiNetwork>();
    std::unique_ptr<sim::SimWiFiLink> simWiFi;
    Subscription simWiFiStep;
    if (auto* simRobot = dynamic_cast<sim::SimRobot*>(robot.get()); simRobot && wifi->simulated && network->LocalPort() != 0) {
      simWiFi = std::make_unique<sim::SimWiFiLink>(
          *simRobot, sim::SimWiFiDef{.bindAddress = wifi->simulated->host,
                                     .port = wifi->simulated->port,
                                     .appAddress = wifi->listen.host == "0.0.0.0" ? "127.0.0.1" : wifi->listen.host,
                                     .appPort = network->LocalPort(),
                                     .credentials = {ZukiNetwork::BroadcastKey, ZukiNetwork::BroadcastVersion, ZukiNetwork::BroadcastSubVersion}});
      if (simWiFi->Open()) {
        Log::Info("Robot: simulated Wi-Fi side on " + wifi->simulated->host + ":" + std::to_string(simWiFi->LocalPort()));
        simWiFiStep = FrameLoop::AddHook(FramePhase::MainThreadQueue, [&simWiFi] { simWiFi->Step(Time::UnscaledDeltaTime()); });
      } else {
        simWiFi.reset();
      }
    }
    hub::StartAccountLinks();  // the signed-in user's quick login and the analytics recorder
    if (factory) firmware::RegisterFactoryScreen();
    Scene::LoadScreen(factory ? firmware::FactoryScreenName : "splash");  // the first screen opens the hub
    std::int64_t frames = app.Run(seconds);
    const bool windowed = app.windowed();
    Log::Info("Ran " + std::to_string(frames) + " frames " + (windowed ? "in a window" : "headless") + " in " +
              FormatFloat(static_cast<float>(RealTime::SinceStartup() - start)) + " s");
    ZukiPlugin::Shutdown();  // the robot's thread stops before anything it reports to goes away
    Scene::Reset();
  }  // the window, fonts and SDL close after the scene is gone
  Storage::FinishWrites();  // what the closing screens saved is on the disk
  OpeningThread::Finish();
  return 0;
}
