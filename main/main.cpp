// The app's entry point: reads the settings, chooses the backends and runs the frame loop.
//   --seconds N   how long the headless run lasts (default 3)
//   --data DIR    the private data folder (default: the desktop's data home)
//   --robot sim|tcp:HOST:PORT and the --sim-* set-up (main/Backends.h)
#include <string>
#include <vector>

#include "app/HubScreen.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiSystem.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiPlugin.h"
#include "main/Backends.h"

int main(int argc, char** argv) {
  using namespace engine;
  double seconds = 3.0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--seconds") {
      bool ok = false;
      float s = ParseFloat(value, 3.0f, &ok);
      if (ok && s >= 0) seconds = s;
      else Log::Warning("Ignoring --seconds " + value + ": not a number of seconds");
    } else if (key == "--data") {
      Storage::SetDataPath(value);
    }
  }
  Storage::MakeDirs(Storage::DataPath());
  Log::OpenFile(Storage::DataFile("robokit.log"));

  std::vector<std::string> args(argv + 1, argv + argc);
  auto robot = MakeRobotBackend(args);
  if (!robot) return 2;
  ZukiPlugin::Install(robot.get());
  Subscription robotQueue = FrameLoop::AddHook(FramePhase::MainThreadQueue, [] { MainThreadRunner::RunPass(); });

  Time::SetTargetFrameRate(60);
  UiSystem::Install();
  hub::RegisterAppScreens();
  Scene::LoadScreen("vu_doziv");  // the hub is the screen the app opens
  const double start = RealTime::SinceStartup();
  std::int64_t frames = FrameLoop::RunRealTime(seconds);
  Log::Info("Ran " + std::to_string(frames) + " frames headless in " + FormatFloat(static_cast<float>(RealTime::SinceStartup() - start)) +
            " s");
  ZukiPlugin::Shutdown();  // the robot's thread stops before anything it reports to goes away
  Scene::Reset();
  return 0;
}
