// The app's entry point: reads the settings, chooses the backends and runs the frame loop.
//   --seconds N   how long the headless run lasts (default 3)
//   --data DIR    the private data folder (default: the desktop's data home)
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"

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

  Time::SetTargetFrameRate(60);
  const double start = RealTime::SinceStartup();
  std::int64_t frames = FrameLoop::RunRealTime(seconds);
  Log::Info("Ran " + std::to_string(frames) + " frames headless in " + FormatFloat(static_cast<float>(RealTime::SinceStartup() - start)) +
            " s");
  Scene::Reset();
  return 0;
}
