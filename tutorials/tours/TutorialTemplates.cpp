// The pictures every tutorial template carries, and the progress bar the editor screen shows.
#include "engine/audio/AudioSource.h"
#include "tutorials/tours/TourBands.h"
#include "tutorials/tours/Tutorial.h"
#include "tutorials/tours/TutorialChimes.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "ui/kit/Build.h"

// Both anchors sit at the parent's centre, so the picture stays centred and does not stretch when
// the parent changes size.
engine::GameObject* PlaceholderTemplate(engine::GameObject* parent) {
  auto* image = kit::Picture(parent, {.name = "Placeholder", .sprite = "tour_placeholder", .preserveAspect = false,
                                      .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}}});
  return image->gameObject();
}

engine::GameObject* GuideArrowTemplate(engine::GameObject* parent) {
  auto* arrow = kit::Panel(parent, {.name = "GuideArrow", .colour = {1, 1, 1, 1}, .sprite = "tour_arrow",
                                    .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}}});
  // The arrow can lie over the control it points at; as no raycast target it lets presses through
  // to what is beneath.
  arrow->raycastTarget = false;
  auto* rect = arrow->gameObject()->rectTransform<engine::RectTransform>();
  // With the pivot in the middle of the left edge, the 100 units of width extend to the right of
  // the arrow's position and the 64 of height split into 32 above and 32 below. Rotation also
  // turns about that left end.
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({100, 64});
  return arrow->gameObject();
}

// The track is the root: indicator and badge are its children, while the audio source and the bar
// component sit on the track's own object. The bar is given references to the parts, so it need
// not look them up by name.
TutorialProgressBar* BuildTutorialProgressBar(engine::GameObject* parent, const kit::Box& box, const kit::Place& place) {
  auto* track = kit::Panel(parent, {.name = kTourProgressName, .colour = kit::Palette::Navy(), .sprite = "rounded_panel", .box = box, .place = place});
  auto* indicator = kit::Panel(track->gameObject(), {.name = "Indicator", .colour = kit::Palette::Green(), .sprite = "rounded_panel"});
  // Both anchors are the middle of the track's right end, and offsets of -5 to 5 mm make a 10 mm
  // square centred there, so half of it reaches past the track.
  auto* full = kit::Picture(track->gameObject(), {.name = "Full", .sprite = "tutorial_badge_complete",
                                                  .place = {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMinMm = {-5, -5}, .offsetMaxMm = {5, 5}}});
  full->gameObject()->SetActive(false);
  auto* object = track->gameObject();
  // Added before the bar, so the source is already on the object when the bar arrives. The source
  // carries the step chime; the final chime goes to the bar as a clip.
  object->AddComponent<engine::AudioSource>(StepChime(), false);
  auto* bar = object->AddComponent<TutorialProgressBar>(TutorialProgressBarView{
      .indicator = indicator->gameObject()->rectTransform<engine::RectTransform>(), .full = full->gameObject()->ref(), .finalClip = FinalChime()});
  return bar;
}
