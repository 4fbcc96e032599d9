#pragma once
// The module check of a tutorial: a panel over the editor that holds the tour back while the
// robot lacks a module the tour's steps use, with one icon per needed module (lit once it is
// plugged in) and a continue button that takes the child on once all are there.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "link/IGuidedTour.h"

namespace tutorials {

// The configuration bits the tutorial of that name needs (0 for none).
std::uint64_t ModulesNeeded(const std::string& tutorial);

// Builds the panel and its ModulesCheck under `canvas` for the tutorial of that name, holding the
// tour built under `tourLayer` (the tutorial's own, not another tour of the screen); nothing when
// it needs no module.
void AddModulesCheck(engine::GameObject* canvas, const std::string& tutorial, engine::GameObject* tourLayer);

}  // namespace tutorials
