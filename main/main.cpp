// The app's entry point: chooses the backends and runs the frame loop.
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

int main(int argc, char** argv) {
  using namespace engine;
  double seconds = 3.0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--seconds") seconds = std::stod(argv[i + 1]);

  Time::SetTargetFrameRate(60);
  const double frame = 1.0 / Time::TargetFrameRate();
  double last = RealTime::SinceStartup();
  const double start = last;
  while (RealTime::SinceStartup() - start < seconds) {
    double now = RealTime::SinceStartup();
    Time::BeginFrame(now - last);
    last = now;
    double next = start + (Time::FrameCount()) * frame;
    double wait = next - RealTime::SinceStartup();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  Log::Info("Ran " + std::to_string(Time::FrameCount()) + " frames headless in " +
            std::to_string(RealTime::SinceStartup() - start) + " s");
  return 0;
}
