#pragma once
// ScenarioHelper : engine::Component. The base of every tour set-up, on the object of its Scenario.
// A frame after it wakes it calls SetupScenario once a frame until that returns true; a set-up
// returns false while the screen it needs is not ready and adds no step before it succeeds.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tutorials/tours/Scenario.h"

class ScenarioHelper : public engine::Component {
public:
  Scenario* scenario() const { return scenario_.Get(); }
  // Builds the steps; false asks to be called again next frame. The base starts the tour.
  virtual bool SetupScenario();

protected:
  // Awake (the at-creation handler): takes the Scenario beside it and starts the set-up routine.
  // Subclasses that override it call this one.
  void Awake() override;

private:
  engine::Routine Setup();
  engine::Ref<Scenario> scenario_;
};
