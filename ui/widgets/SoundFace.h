#pragma once
// SoundFace : engine::Component. The face of the user-sound panel: its eyes blink now and then; while
// a sound records its mouth opens with the microphone's loudness and the first waves show; while
// the sound travels to the robot its dots light one after the other; when a stored sound plays the
// second waves show for 2.5 s.
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class SoundFace : public engine::Component {
public:
  static constexpr float DotSeconds = 0.5f;
  static constexpr float PreviewSeconds = 2.5f;

  std::vector<engine::Ref<engine::RectTransform>> eyes;
  engine::Ref<engine::GameObject> smile;
  engine::Ref<engine::RectTransform> mouth;
  std::vector<engine::Ref<engine::Image>> dots;
  std::vector<engine::Ref<engine::GameObject>> waves;  // [0] recording, [1] playing

  // `level` gives the microphone's loudness (0 to about 1) every frame while the face listens.
  void StartRecord(std::function<float()> level);
  void StopRecord();
  void StartTransfer();
  void StopTransfer();
  void PreviewSound();

  bool listening() const { return static_cast<bool>(level_); }
  bool transferring() const { return transferring_; }

  // The mouth's scale for a loudness: 2 x level + 0.2 on both axes.
  static float MouthScale(float level) { return 2 * level + 0.2f; }
  // Whether dot `i` is lit `t` seconds into the transfer, of `count` dots.
  static bool DotLit(int i, int count, float t);

  static SoundFace* Build(engine::GameObject* parent, float sideMm);

protected:
  void Start() override;
  void Update() override;

private:
  engine::Routine Blink();
  engine::Routine HideWavesLater(int session);
  void ShowWave(int i, bool shown);

  std::function<float()> level_;
  bool transferring_ = false;
  float transferTime_ = 0;
  int previewSession_ = 0;
};
