/*
 * The face runs on two clocks: coroutines time the blinking and the hiding of the playing waves,
 * while Update moves the mouth and the dots. StartRecord stores a loudness function and StopRecord
 * clears it, so whether that function is set is itself the recording state. A transfer is a flag
 * with its own elapsed time, from which the lit dot is worked out. Build creates the parts and
 * fills the references the other methods use, with the smile showing and the mouth, dots and waves
 * hidden.
 */
#include "ui/widgets/SoundFace.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

void SoundFace::Start() { StartRoutine(Blink()); }

// Loops for the life of the routine: after a random wait of 0.1 to 4 s the eyes are squashed to a
// tenth of their height for 0.1 s, then restored.
engine::Routine SoundFace::Blink() {
  for (;;) {
    co_await engine::WaitSeconds(engine::Random::Shared().Range(0.1f, 4.0f));
    for (auto& eye : eyes)
      if (auto* e = kit::Ref(eye, "SoundFace.eyes")) e->SetLocalScale({1, 0.1f, 1});
    co_await engine::WaitSeconds(0.1);
    for (auto& eye : eyes)
      if (auto* e = kit::Ref(eye, "SoundFace.eyes")) e->SetLocalScale({1, 1, 1});
  }
}

bool SoundFace::DotLit(int i, int count, float t) {
  if (count <= 0) return false;
  const float cycle = static_cast<float>(count) * DotSeconds;
  const float u = std::fmod(t, cycle);
  return static_cast<float>(i) * DotSeconds <= u && u < static_cast<float>(i + 1) * DotSeconds;
}

void SoundFace::Update() {
  // Without a loudness function the mouth keeps its last scale. A level of 0.4 gives scale 1, the
  // size the mouth was built at.
  if (level_)
    if (auto* m = kit::Ref(mouth, "SoundFace.mouth")) {
      const float s = MouthScale(level_());
      m->SetLocalScale({s, s, 1});
    }
  if (transferring_) {
    transferTime_ += engine::Time::DeltaTime();
    const int n = static_cast<int>(dots.size());
    // The dots stay visible during a transfer; the unlit ones are dimmed to a quarter opacity.
    for (int i = 0; i < n; ++i)
      if (auto* d = kit::Ref(dots[static_cast<std::size_t>(i)], "SoundFace.dots")) d->SetColor({1, 1, 1, DotLit(i, n, transferTime_) ? 1.0f : 0.25f});
  }
}

void SoundFace::ShowWave(int i, bool shown) {
  // An index past the end is ignored, so a face with fewer waves can still record and preview.
  if (i < static_cast<int>(waves.size()))
    if (auto* w = kit::Ref(waves[static_cast<std::size_t>(i)], "SoundFace.waves")) w->SetActive(shown);
}

void SoundFace::StartRecord(std::function<float()> level) {
  // The function is kept and called from Update until StopRecord, so whatever it refers to must
  // live that long.
  level_ = std::move(level);
  if (auto* s = kit::Ref(smile, "SoundFace.smile")) s->SetActive(false);
  if (auto* m = kit::Ref(mouth, "SoundFace.mouth")) m->gameObject()->SetActive(true);
  ShowWave(0, true);
}

void SoundFace::StopRecord() {
  level_ = nullptr;
  if (auto* s = kit::Ref(smile, "SoundFace.smile")) s->SetActive(true);
  if (auto* m = kit::Ref(mouth, "SoundFace.mouth")) m->gameObject()->SetActive(false);
  ShowWave(0, false);
}

void SoundFace::StartTransfer() {
  transferring_ = true;
  // Starting again at zero makes each transfer begin with the first dot.
  transferTime_ = 0;
  for (auto& dot : dots)
    if (auto* d = kit::Ref(dot, "SoundFace.dots")) d->gameObject()->SetActive(true);
}

void SoundFace::StopTransfer() {
  transferring_ = false;
  for (auto& dot : dots)
    if (auto* d = kit::Ref(dot, "SoundFace.dots")) d->gameObject()->SetActive(false);
}

void SoundFace::PreviewSound() {
  ShowWave(1, true);
  // The count rises with each preview and the routine keeps its own copy. With previews at 0 s and
  // 1 s, the first routine wakes at 2.5 s, finds 2 instead of 1 and leaves the waves alone; the
  // second hides them at 3.5 s.
  StartRoutine(HideWavesLater(++previewSession_));
}

engine::Routine SoundFace::HideWavesLater(int session) {
  co_await engine::WaitSeconds(PreviewSeconds);
  // A later preview keeps them for its own 2.5 s.
  if (session == previewSession_) ShowWave(1, false);
}

SoundFace* SoundFace::Build(engine::GameObject* parent, float sideMm) {
  engine::GameObject* root = kit::Node(parent, "face", kit::Fixed(sideMm, sideMm));
  auto* face = root->AddComponent<SoundFace>();
  const float u = sideMm / 10;  // the face's drawing unit: the area is 10 wide, the head 7
  // Places a w by h box, in millimetres, with its middle at (x, y) from the parent's centre. The
  // head, 7u high at 0.5u, reaches from -3u to 4u.
  auto centred = [](float x, float y, float w, float h) {
    return kit::Place{.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {x - w / 2, y - h / 2}, .offsetMaxMm = {x + w / 2, y + h / 2}};
  };
  kit::Picture(root, {.name = "Head", .sprite = "circle", .colour = kit::Palette::Navy(), .place = centred(0, 0.5f * u, 7 * u, 7 * u)});
  for (float x : {-1.3f * u, 1.3f * u}) {
    auto* eye = kit::Picture(root, {.name = "Eye", .sprite = "disc", .colour = kit::Palette::OnColour(), .place = centred(x, 1.6f * u, 1.0f * u, 1.3f * u)});
    face->eyes.push_back(engine::RectOf(eye->gameObject())->ref<engine::RectTransform>());
  }
  // The idle smile: a flat bar with a short bar rising at either end.
  engine::GameObject* smile = kit::Node(root, "Smile", {}, centred(0, -0.8f * u, 0, 0));
  // The pivot has no size and sits at the bar's middle, so turning it tilts the line about its own
  // centre.
  auto bar = [&](float x, float y, float w, float degrees) {
    engine::GameObject* pivot = kit::Node(smile, "Bar", {}, centred(x, y, 0, 0));
    engine::RectOf(pivot)->SetLocalEulerZ(degrees);
    kit::Panel(pivot, {.name = "Line", .colour = kit::Palette::OnColour(), .sprite = "", .place = centred(0, 0, w, 0.35f * u)})->raycastTarget = false;
  };
  bar(0, 0, 1.6f * u, 0);
  // A negative angle turns clockwise, which lifts the outer end of the left bar; the right bar
  // mirrors it.
  bar(-1.05f * u, 0.22f * u, 0.7f * u, -35);
  bar(1.05f * u, 0.22f * u, 0.7f * u, 35);
  face->smile = smile->ref();
  auto* mouth = kit::Picture(root, {.name = "Mouth", .sprite = "disc", .colour = kit::Palette::OnColour(), .place = centred(0, -0.9f * u, 1.4f * u, 1.4f * u)});
  mouth->gameObject()->SetActive(false);
  face->mouth = engine::RectOf(mouth->gameObject())->ref<engine::RectTransform>();
  for (int i = 0; i < 3; ++i) {
    auto* dot = kit::Picture(root, {.name = "Dot", .sprite = "dot", .colour = {1, 1, 1, 0.25f}, .place = centred((static_cast<float>(i) - 1) * 1.4f * u, -2.2f * u, 0.8f * u, 0.8f * u)});
    dot->gameObject()->SetActive(false);
    face->dots.push_back(dot->ref<engine::Image>());
  }
  // Waves beside the head: those of the microphone on the left, those of the speaker on the right.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -4.3f * u : 4.3f * u;
    engine::GameObject* wave = kit::Node(root, side == 0 ? "Listening" : "Playing", {}, centred(x, 0.5f * u, 1.2f * u, 3 * u));
    for (int k = 0; k < 3; ++k) {
      // The outer bars have 0.6 of the height and are centred, so their anchors run from 0.2 to
      // 0.8; the middle bar fills the group.
      const float h = (k == 1 ? 1.0f : 0.6f);
      kit::Panel(wave, {.name = "Wave", .colour = kit::Palette::Green(), .sprite = "pill",
                        .place = {.anchorMin = {static_cast<float>(k) / 3 + 0.05f, 0.5f - h / 2}, .anchorMax = {static_cast<float>(k + 1) / 3 - 0.05f, 0.5f + h / 2}}})
          ->raycastTarget = false;
    }
    wave->SetActive(false);
    face->waves.push_back(wave->ref());
  }
  return face;
}
