#pragma once
// What the module check needs of a screen's guided tour: it is a component whose enabled
// switch pauses the tour (off: the current step's effects end, its checks stop) and resumes
// it (on: the current step starts again). The tour engine's component implements it.
namespace engine {
class Component;
}

class IGuidedTour {
public:
  virtual ~IGuidedTour() = default;
  // The component whose enabled flag is the tour's switch.
  virtual engine::Component& TourComponent() = 0;
};
