#pragma once
// The smaller flow controls: FlowToggle : FlowControl (an outlined toggle), FlowClock : FlowControl
// (two snapping columns of hours and minutes), FlowGraph : FlowControl (a scrolling value graph with
// a threshold band) and FlowAxis : FlowControl (bars growing from the centre).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "ui/SignalConnection.h"
#include "ui/drawing/PolygonLine.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/views/ScrollSnap.h"

class FlowToggle : public FlowControl {
public:
  engine::Ref<engine::Image> border, icon;
  engine::SpritePtr outline, filled;

  // Bound to the toggle's change event: filled border and white icon when on.
  void RefreshGraphics(bool on);

protected:
  void Start() override;

private:
  SignalConnection<bool> connection_;
};

class FlowClock : public FlowControl {
public:
  static constexpr float DigitHeight = 80;
  engine::Template colon;  // builds one digit text
  engine::Ref<ScrollSnap> hoursScroll, minutesScroll;

  // Invoked by controls of the screen; they do nothing.
  void HoursChanged(int) {}
  void MinutesChanged(int) {}

protected:
  // Start: fills the columns with 24 and 60 rows of two-digit numbers.
  void Start() override;

private:
  void FillColumn(ScrollSnap* column, int count);
};

class FlowGraph : public FlowControl, public engine::IRectTransformListener {
public:
  engine::Ref<PolygonLine> line;
  engine::Ref<engine::RectTransform> dot;  // marker of the newest value
  engine::Ref<engine::Graphic> fill;       // the threshold band
  float min = 0, max = 1;
  float step = 1;  // horizontal distance between samples
  bool straight = false;

  bool above() const { return above_; }
  float limit() const { return limit_; }
  void SetAbove(bool v) { above_ = v; RefreshLimit(); }
  void SetLimit(float v) { limit_ = v; RefreshLimit(); }
  void RefreshLimit();
  void AddValue(float v);
  int sampleCount() const { return static_cast<int>(values_.size()); }
  int length() const { return length_; }
  void SetColor(engine::Color c) override;
  // A graph laid out after it started keeps as many samples as its new width holds.
  void OnRectTransformDimensionsChange() override;

  struct Def {
    std::string name = "graph";
    float widthMm = 50, heightMm = 16;  // the least width
    bool grow = false;                  // wider when its column is
    float min = 0, max = 1;
  };
  // A graph with its line, the newest value's dot and the band on a field-coloured ground, under
  // `parent` in its layout.
  static FlowGraph* Build(engine::GameObject* parent, const Def& def);

protected:
  void Start() override;

private:
  engine::Routine Demonstrate();
  void TakeSize();
  bool started_ = false;
  bool above_ = false;
  float limit_ = 0;
  std::vector<float> values_;
  int length_ = 0, pointer_ = 0;
  engine::Rect rect_;
};

class FlowAxis : public FlowControl {
public:
  std::vector<engine::Ref<engine::RectTransform>> axis;  // one bar per axis
  std::vector<engine::Ref<engine::RectTransform>> dots;  // one marker per axis
  // v in -1..1: the bar spans from the centre to 0.5 + v / 2, the marker sits at (v + 1) / 2.
  void SetAxis(int index, float v);

protected:
  void Start() override;

private:
  engine::Routine Demonstrate();
};
