#pragma once
// RobotWorkshop : engine::Component, kit::IRequiredHandles — the workshop gallery on the hub's
// workshop page: a scrolling grid of build models for the connected robot's generation and, for
// a chosen build, the detail view with its model taken apart to show the missing modules, the
// assembly slider, the parts list and the button that opens the build's program.
//
// Grid positions are in the scroll content's units (gallery units: 650 a column, 800 a row); the
// content is scaled so that three columns fit the page.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/workshops/WorkshopBuild.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "link/ModuleType.h"
#include "ui/kit/RequiredHandles.h"


// Rows of the parts list, in its order: the module kinds, then the passive parts.
enum class PartsEntry {
  Motor, Servo, Led, Matrix, Ir, Camera, Button, Lightsensor, Meteo, Ultrasonic, Motion,
  ConnectorBlock, ConnectorFlat, ConnectorLego, WheelLarge, WheelSmall,
  Count
};
inline constexpr int kPartsEntries = static_cast<int>(PartsEntry::Count);
inline constexpr int kModuleEntries = static_cast<int>(PartsEntry::ConnectorBlock);

// Where the viewport stands in one of the two views: offsets from the page's edges, canvas units.
struct ViewportPlace {
  engine::Vector2 offsetMin, offsetMax;
};

// What the page's builder made, for RobotWorkshop::Bind.
struct RobotWorkshopView {
  engine::Ref<engine::GameObject> navigation;  // optional: the hub's bar, hidden in the detail view
  engine::Ref<engine::GameObject> backButton, icon, blocks, howTo;
  engine::Ref<engine::GameObject> controls;  // optional: what holds the detail view's controls
  engine::Ref<engine::Button> codeButton;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> caption, underButton;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> header, footer, banner;  // optional
  std::vector<engine::Ref<WorkshopBuild>> builds;             // display order
  std::array<engine::Ref<engine::GameObject>, kPartsEntries> entries;
  // Texts inside the scroll content, sized in gallery units by sizeDelta around a point anchor:
  // the fit keeps their letters at the kit's real sizes whatever the content's scale.
  std::vector<engine::Ref<engine::RectTransform>> texts;
  ViewportPlace galleryViewport, detailViewport;
};

class RobotWorkshop : public engine::Component, public kit::IRequiredHandles, public BuildGallery {
public:
  static constexpr float WorkshopWidth = 650;   // column pitch, gallery units
  static constexpr float WorkshopHeight = 800;  // row pitch
  static constexpr int BannerAfter = 3;
  static constexpr int Columns = 3;
  static constexpr float DetailScale = 0.8f, DetailScaleSmall = 0.6f;
  static constexpr float SliderSeconds = 1.2f;
  static constexpr float FitMargin = 60;      // gallery units kept free beside the grid when it is fitted
  static constexpr float VisibleRows = 1.05f;  // rows the gallery view shows at once

  RobotWorkshop() = default;
  RobotWorkshop(const RobotWorkshopView& view, std::string howToUrl) : howToUrl(std::move(howToUrl)), view_(view) {}

  std::string howToUrl;  // the building-instructions page, from the shipped list
  int lastSelected = 0;  // the build whose assembly the slider drives
  int selected = -1;     // the build in the detail view; -1 in the gallery view
  std::vector<engine::Vector3> positions;  // grid position of each build, made at start
  engine::Vector3 captionLocalPosition;

  const RobotWorkshopView& view() const { return view_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

  // Opens the detail view of build `build` (index into the builds), or with -1 the gallery. Any
  // other index is refused with a log line.
  void SelectBuild(int build);
  // A tapped build: its detail view.
  void Open(const WorkshopBuild* build) override { SelectBuild(IndexOf(build)); }
  void AssemblyChanged(float factor);
  void StartCode();
  void OpenHowTo();
  void RefreshBuilds();
  void RefreshBlocks();
  void ZukiConfigurationEvent(const std::vector<std::uint8_t>& config);
  // The index of a build in the gallery; -1 when it is not one of its builds.
  int IndexOf(const WorkshopBuild* build) const;
  WorkshopBuild* build(int index) const;
  int shownBuilds() const { return shown_; }
  // Slots of `type` that share a bit with `requirement`.
  static int BlocksForRequirement(ModuleType type, std::uint64_t requirement);
  // The modules the chosen build needs that the robot lacks (its ignore bits never count).
  static std::uint64_t Missing(std::uint64_t requirement, std::uint64_t ignore, std::uint64_t config);

protected:
  // Awake: the view is complete (a missing handle is loud in a debug build).
  void Awake() override;
  // Start: the page is laid out once, the builds exist and have their views.
  void Start() override;
  void OnDestroy() override;

private:
  void SetBlock(PartsEntry entry, int number);
  void ShowCaption();
  void PlaceViewport(bool gallery);
  // Scales the scroll content so that the grid fits the gallery view.
  void FitContent();
  engine::Vector3 DetailPosition(int index) const;
  float ContentScale() const;

  RobotWorkshopView view_;
  std::vector<engine::Vector2> textSizes_;  // each text's size in gallery units, taken at start
  int shown_ = 0;
  bool bannerShown_ = false;
  engine::Subscription configuration_, firmware_, language_;
};
