#pragma once
// WorkshopBuild : engine::Component, pointer click and drag handlers — one build of the workshop
// gallery: what it opens, for which robot generation it is meant, which modules it needs, and how
// its model is placed, scaled, turned and taken apart. While it is the detail view's chosen build
// (interactable) the child turns it with one finger (or the mouse), and moves, zooms and twists it
// with two (on a desktop the window's Ctrl stand-in makes the second finger).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/workshops/WorkshopList.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "ui/kit/RequiredHandles.h"

class RobotPart;
class WorkshopBuild;

// The gallery a build lies in (RobotWorkshop is the one): a tap on a build asks it to open that
// build's detail view.
class BuildGallery {
public:
  virtual ~BuildGallery() = default;
  virtual void Open(const WorkshopBuild* build) = 0;
};

// The objects a build's builder made, for WorkshopBuild::Bind.
struct WorkshopBuildView {
  engine::Ref<engine::Transform> model;        // the 3D model; its parent's origin is the turning point
  engine::Ref<engine::RectTransform> shadow;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::GameObject> checkmarks;  // the parts' check marks, shown in the detail view
};

class WorkshopBuild : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public kit::IRequiredHandles {
public:
  using App = workshops::App;
  static constexpr float RotationSensitivity = 0.2f;  // degrees per pixel
  static constexpr float AnimationSeconds = 1.2f;
  // A two-finger step whose previous span is shorter than this (pixels) gives no zoom: the ratio
  // would be a jump or a division by zero.
  static constexpr float MinimumPinchSpan = 1;
  // The gallery view's common rotation: (−30, 0, 0) then (0, −60, 0).
  static engine::Quaternion NativeRotation();

  // From the shipped list.
  std::string titleKey;  // vocabulary key of the title
  std::string file, file3, tutorial, guid, url;
  bool zw2 = true, zw3 = true, authorizedOnly = false;
  App app = App::Code;
  float nativeScale = 1;
  std::uint64_t ignore = 0;
  int connectorBlock = 0, connectorFlat = 0, connectorFlat3 = 0, connectorLego = 0, wheelLarge = 0, wheelSmall = 0;
  WorkshopBuild() = default;
  // The record's fields and the builder's objects.
  WorkshopBuild(const workshops::BuildRecord& record, const WorkshopBuildView& view);

  engine::Quaternion explodedRotation = NativeRotation();
  std::uint64_t requirement = 0;  // computed: the modules the build needs
  engine::Vector3 pivot;          // model-parent units: the centre of the last two-finger gesture
  bool drag = false;

  // The shipped workshop for the connected robot's generation.
  const std::string& File() const;
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Whether the build's rectangle takes taps: off for the other builds while one is chosen, so
  // that a neighbour's edge in the detail view opens nothing.
  void SetTappable(bool value);

  const WorkshopBuildView& view() const { return view_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

  void SetPosition(engine::Vector3 position, bool animated);
  void SetScale(float scale, bool animated);
  void SetRotation(engine::Quaternion rotation, bool animated);
  void SetAssembly(float factor);
  void CalculateRequirement();
  // Members-only builds: dark and untitled while the user is signed out.
  void Lock();
  bool locked() const;
  const std::vector<engine::Ref<RobotPart>>& parts() const { return parts_; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

protected:
  // Awake: the view is complete (a missing handle is loud in a debug build).
  void Awake() override;
  // Start: the builder's model and parts exist; the gallery holding the build is among the parents.
  void Start() override;
  // Update: the gestures of the chosen build.
  void Update() override;
  void OnDestroy() override;

private:
  void Gestures();
  void ForwardToScroll(const char* message, engine::PointerEventData& e);
  // One key per animated property: a new animation replaces the running one of its property only.
  enum Key { ModelPosition = 100, ModelScale, ModelRotation, ShadowScale, OwnPosition };
  engine::TweenKey KeyOf(Key key) const { return engine::TweenKey(this, static_cast<int>(key)); }

  WorkshopBuildView view_;
  engine::Ref<BuildGallery> workshop_;
  std::vector<engine::Ref<RobotPart>> parts_;
  engine::Vector2 defaultSizeDelta_;
  std::map<engine::Material*, engine::Color> materials_;
  std::vector<engine::MaterialPtr> keptMaterials_;  // keeps the keys of materials_ alive
  std::optional<std::vector<engine::TouchPoint>> prev_;
  engine::Vector2 prevMouse_;
  bool interactable_ = false;
  engine::Subscription userChanged_, firmware_;
};
