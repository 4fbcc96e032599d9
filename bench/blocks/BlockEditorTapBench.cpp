// Opening the block editor as the child does in the window (goal at 500 blocks: 150 ms): the hub's
// code page lists the saved program's card; a tap on it (press and release through the toolkit)
// hands the program over, the hub closes, the editor is built, reads the program, makes and lays
// out its blocks, and the window's drawing shows its first picture on a 1920 x 1200 picture (the
// new screen's vector pictures and texts prepared first, as the window does). One iteration is
// the frames from the tap to that picture; going back to the hub is not timed. "frames" counts
// the frames it took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "bench/support/BlockPrograms.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SoftRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiInput.h"
#include "projects/Card.h"
#include "projects/Project.h"
#include "tutorials/tours/CodePage.h"

namespace {

using benchsupport::kFrame;


// A data folder of its own holding one saved program, the hub on its code page's block section.
struct HubWithProgram {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("robokit-bench-tap-" + std::to_string(::getpid()));
  std::string path;

  explicit HubWithProgram(int blocks) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Storage::SetDataPath(folder.string());
    engine::Preferences::Reload();
    engine::Preferences::SetInt("launched", 1);
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
    if (auto saved = Zukiworks::Orrery::Project::Save<ScratchProjectXml>("Bench", std::nullopt, benchsupport::EditorGrid(blocks))) path = saved->path;
  }
  ~HubWithProgram() {
    engine::Preferences::Reload();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void OpenHub() {
    handover::hubPage = handover::kCodeProjectsPage;
    handover::codeSection = handover::kBlocksSection;
    benchsupport::OpenTabletScreen("vu_doziv", [] {
      hub::RegisterAppScreens();
      hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
      scratch::RegisterScratchScreen();
    });
  }
  Zukiworks::Orrery::Card* Card() const {
    for (auto* card : engine::Scene::FindObjectsOfType<Zukiworks::Orrery::Card>())
      if (card->xml().path == path && !card->gameObject()->IsDestroying()) return card;
    return nullptr;
  }
};

engine::Vector2 CentreOnScreen(engine::GameObject* o) {
  auto* rect = o->rectTransform<engine::RectTransform>();
  const engine::Canvas* canvas = engine::Canvas::Of(o);
  return engine::RectTransformUtility::ScreenBounds(*rect, canvas ? canvas->eventCamera() : nullptr).center();
}

// The window's drawing of a frame (see SdlApp): a new screen's first picture prepares its vector
// pictures and texts, then draws. True when it drew.
bool Show(benchsupport::WindowFrames& window, std::string& drawnScreen) {
  const std::uint64_t revision = engine::UiSystem::DrawListRevision();
  if (window.gate.Shows(revision, engine::Color::Black(), window.surface.width(), window.surface.height())) return false;
  engine::UiSystem::BuildDrawList(window.list);
  if (!window.gate.Take(window.list, engine::Color::Black(), window.surface.width(), window.surface.height(), revision)) return false;
  const bool fresh = engine::Scene::currentScreen() != drawnScreen;
  if (fresh) engine::RenderCache::PrepareVectors(window.gate.current(), [&] { engine::SoftRenderer::PrepareTexts(window.gate.current()); });
  window.surface.DrawDamaged(window.gate.current(), engine::Color::Black(), window.gate.damage());
  if (fresh) {
    drawnScreen = engine::Scene::currentScreen();
    engine::RenderCache::Release();
  }
  return true;
}

// The stacks the open editor's workspace holds (none before it has read the program).
int Stacks() {
  auto* workspace = engine::Scene::currentScreen() == scratch::kScreenName ? engine::Scene::FindObjectOfType<ScratchWorkspace>() : nullptr;
  engine::GameObject* content = workspace ? workspace->content() : nullptr;
  return content ? content->transform().childCount() : 0;
}

void BM_BlockEditorOpenByTap(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  engine::SdlRender::Install();
  auto surface = engine::Offscreen::Create(1920, 1200);
  {
    HubWithProgram hub(blocks);
    double frames = 0;
    for (auto _ : state) {
      state.PauseTiming();
      hub.OpenHub();
      benchsupport::WindowFrames window(*surface);
      std::string drawnScreen = "vu_doziv";
      window.Settle();
      Zukiworks::Orrery::Card* card = hub.Card();
      if (!card) {
        state.SkipWithError(("the hub shows no card of the program " + hub.path).c_str());
        break;
      }
      const engine::Vector2 at = CentreOnScreen(card->gameObject());
      state.ResumeTiming();
      engine::UiInput::MouseButton(0, true, at);
      window.Frame();
      engine::UiInput::MouseButton(0, false, at);
      // The editor's first frame shows its bars; the program is read at the end of it and shown
      // by the next picture.
      int n = 1;
      for (; n < 600; ++n) {
        engine::FrameLoop::Step(kFrame);
        const bool read = Stacks() > 0;
        if (Show(window, drawnScreen) && read) break;
      }
      state.PauseTiming();
      frames = n + 1;
      // Nine of each ten blocks are stack blocks; the tenth is a reporter in a slot.
      auto* workspace = engine::Scene::FindObjectOfType<ScratchWorkspace>();
      const std::size_t made = workspace ? workspace->content()->GetComponentsInChildren<ScratchBlock>().size() : 0;
      state.counters["blocks"] = static_cast<double>(made);
      engine::Scene::Reset();
      if (n == 600 || made != static_cast<std::size_t>(blocks) * 9 / 10) {
        state.SkipWithError("the tap did not open the editor on the program");
        break;
      }
      state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    handover::scratchProject.Clear();
  }
  surface.reset();
  engine::SdlRender::Shutdown();
}
BENCHMARK(BM_BlockEditorOpenByTap)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
