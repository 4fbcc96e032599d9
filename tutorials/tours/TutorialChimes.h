#pragma once
// The progress bar's sounds, made in code (no recorded files): a short chime for a mark, a
// rising three-note one for the last mark of a chapter.
#include <memory>

#include "engine/audio/AudioClip.h"

std::shared_ptr<const engine::AudioClip> StepChime();
std::shared_ptr<const engine::AudioClip> FinalChime();
