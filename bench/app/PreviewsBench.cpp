// The Code page on a data folder whose program previews include hostile ones: a small file whose
// header claims a grey 20000 x 20000 picture (1.6 GB once decoded) beside each of 12 programs, and
// 12 programs with ordinary screen-sized previews. The hub opens on the page and draws frames
// while the previews are decoded off the frame loop. Counters: the frame time is the benchmark's,
// "slowest_frame_ms" its longest frame (the first, which builds the hub, included), "max_rss_mb"
// the process's peak memory (the goal: under 300 MB), "previews" the cards that got their picture.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PictureLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRender.h"
#include "engine/storage/Storage.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiSystem.h"
#include "handover/Handover.h"
#include "link/MainThreadRunner.h"
#include "projects/Card.h"
#include "projects/ProjectGrid.h"
#include "statemachine/editor/ProjectCode.h"
#include "tutorials/tours/CodePage.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<std::uint8_t> ClaimingHugeGrey() {
  std::vector<std::uint8_t> bytes;
  const std::vector<std::uint8_t> grey(64 * 64, 90);
  stbi_write_png_to_func([](void* out, void* data, int size) {
    auto* b = static_cast<std::vector<std::uint8_t>*>(out);
    b->insert(b->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  }, &bytes, 64, 64, 1, grey.data(), 64);
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<std::uint8_t>(20000 >> (24 - 8 * i));
    bytes[20 + i] = static_cast<std::uint8_t>(20000 >> (24 - 8 * i));
  }
  return bytes;
}

std::string MakeDataFolder() {
  const auto dir = std::filesystem::temp_directory_path() / ("robokit-previews-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::Storage::SetDataPath(dir.string());
  const auto huge = ClaimingHugeGrey();
  const engine::Bitmap ordinary(1200, 900, {40, 120, 200, 255});
  for (int i = 0; i < 24; ++i) {
    auto saved = ProjectCode::Save("Program " + std::to_string(i), std::nullopt, ProjectCodeXml{});
    if (!saved) continue;
    const std::string preview = ProjectCodeXml::Format().PreviewPath(saved->path);
    if (i % 2 == 0) engine::Storage::WriteFileAtomic(preview, huge);
    else engine::ImageCodec::SaveImage(preview, ordinary);
  }
  return dir.string();
}

double MaxRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_CodePageWithHostilePreviews(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const std::string dir = MakeDataFolder();
  engine::Scene::Reset();
  engine::UiSystem::Reset();
  MainThreadRunner::Clear();
  engine::ScreenInfo::SetSize(1920, 1080);
  engine::UiSystem::Install();
  engine::SdlRender::Install();
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);  // as the app composes it
  handover::hubPage = handover::kCodeProjectsPage;
  handover::codeSection = handover::kStateMachineSection;
  engine::Scene::LoadScreen("vu_doziv");
  engine::DrawList list;
  double slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::FrameLoop::Step(kFrame);
    list.items.clear();
    engine::UiSystem::BuildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  engine::PictureLoader::Finish();
  engine::FrameLoop::Step(kFrame);
  int previews = 0;
  for (auto* grid : engine::Scene::FindObjectsOfType<Zukiworks::Orrery::ProjectGrid>())
    for (auto* card : grid->cards())
      if (auto* p = card->view().preview.Get(); p && p->gameObject()->activeSelf()) ++previews;
  state.counters["previews"] = previews;
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["max_rss_mb"] = MaxRssMb();
  engine::Scene::Reset();
  hub::SetPageContent(handover::kCodeProjectsPage, {});
  engine::SdlRender::Shutdown();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CodePageWithHostilePreviews)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
