#pragma once
// ScratchColor : engine::Component. The colour swatch of a block whose colour is three number
// parts (red, green, blue, 0 to 255): it shows that colour (black while a reporter fills one of the
// three slots, since the colour is then known only at run time) and a tap opens the colour window.
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

class ScratchNumpad;
class ScratchVariableConnector;

class ScratchColor : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
  // Ids of the block's three number parts (and of their value slots).
  std::string red, green, blue;
  // The swatch.
  engine::Ref<engine::Image> image;

  // The three fields divided by 255, alpha 1 (black while the fields are not found).
  engine::Color color() const;
  // Each channel times 255, rounded half to even, becomes its field's number; then Refresh.
  void SetColor(engine::Color c);
  // The swatch: black when a reporter fills any of the three slots, else the colour.
  void Refresh();
  bool HoldsReporter() const;

  // A tap opens the colour window (ScratchFieldWindow) unless a reporter fills a slot.
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}

protected:
  // Start: the block and all its parts exist.
  void Start() override;

private:
  std::array<engine::Ref<ScratchNumpad>, 3> fields_;
  std::array<engine::Ref<ScratchVariableConnector>, 3> connectors_;
  std::array<engine::Subscription, 6> subscriptions_;
};
