#pragma once
// LedScreenCode : engine::Component. A painter of size x size on/off pixels: the first touch flips a
// pixel and the drag paints that state over every pixel it passes.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "ui/matrix/BoolGrid.h"

class LedScreenCode : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler, public engine::IInitializePotentialDragHandler {
public:
  float pixelSize = 36;  // distance between pixel centres, local units
  float realSize = 0;    // side of each pixel image; 0 or less: the sprite's native size
  int size = 8;          // pixels per side, read once when created
  int corner = 1;        // how much of each corner is cut away
  engine::SpritePtr spriteOff, spriteOn;
  bool setAsLast = false;  // lit pixels drawn above unlit ones

  engine::Event<BoolGrid&> onValueChanged;  // after every pixel set by touch, with the live grid

  // A square painter on `host` in the editors' look: no corners cut, the app's pixel pictures,
  // `pixelSize` apart and 85 % of that wide. The host wakes it only once it is set up.
  static LedScreenCode* AddPainter(engine::GameObject* host, int size, float pixelSize);

  engine::Color color() const { return color_; }
  void SetColor(engine::Color c);
  // The live grid [row, column] (not a copy).
  BoolGrid& matrix() const { return *value_; }
  const BoolGridPtr& Value() const { return value_; }
  // Copies size x size cells from `source` and refreshes the pixels; raises nothing.
  void SetMatrix(const BoolGrid& source);
  // Whether a pixel image exists at [row, column] (false where the corner is cut).
  bool HasPixel(int row, int column) const;
  engine::Image* PixelImage(int row, int column) const;
  int pixelCount() const;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;

protected:
  // Awake: builds the grid and the pixel images from the size and corner its builder set.
  void Awake() override;
  // Start: a painter whose size, corner or pixel metrics were set after creation (built by code)
  // and that nobody has painted yet is built again with them.
  void Start() override;

private:
  void Build();
  // Builds the pixels again when the size, corner or metrics changed and nobody painted yet.
  void RebuildIfStale();
  std::optional<std::pair<int, int>> CellAt(engine::PointerEventData& e) const;
  void SetCell(int row, int column, bool on);
  void Refresh(int row, int column);

  engine::Color color_ = engine::Color::White();
  BoolGridPtr value_ = MakeGrid(0, 0);
  std::vector<engine::Ref<engine::Image>> images_;  // size x size, empty where cut
  engine::Ref<engine::Image> hitArea_;               // under the pixels, the whole grid
  bool brush_ = false;
  struct Metrics {
    int size, corner;
    float pixelSize, realSize;
    bool operator==(const Metrics&) const = default;
  } built_{};
  bool changed_ = false;  // a cell was set since the pixels were built
};
