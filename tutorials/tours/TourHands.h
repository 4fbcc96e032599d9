#pragma once
// The three hand pointers a tour's host gives its Scenario: pictures of a pointing hand whose
// fingertip is the rectangle's pivot, hidden until a step shows a gesture, drawn over `parent`'s
// other children. They never catch taps.
#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class Scenario;

std::array<engine::Ref<engine::GameObject>, 3> BuildTourHands(engine::GameObject* parent);
// Hands `hands` to the scenario's animators, in order.
void GiveHands(Scenario& scenario, const std::array<engine::Ref<engine::GameObject>, 3>& hands);
