#include "statemachine/elements/Trigger.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "statemachine/elements/DataHolder.h"

namespace {

engine::Routine HighlightOffLater(engine::Ref<Trigger> tile, float seconds, unsigned changes, const unsigned* now) {
  co_await engine::WaitSeconds(seconds);
  if (Trigger* t = tile.Get(); t && *now == changes) t->Highlight(false, true);
}

class TileLink : public StateMachine::TriggerTile {
public:
  explicit TileLink(engine::Ref<Trigger> tile) : tile_(tile) {}
  void Highlight(bool on, bool animated) override {
    if (Trigger* t = tile_.Get()) t->Highlight(on, animated);
  }
  void DelayHighlight(float seconds) override {
    if (Trigger* t = tile_.Get()) t->DelayHighlight(seconds);
  }
  void ShowRemaining(int remain) override {
    if (Trigger* t = tile_.Get())
      if (auto* holder = t->GetComponent<DataHolder>()) holder->ShowRemaining(remain);
  }

private:
  engine::Ref<Trigger> tile_;
};

}  // namespace

void Trigger::DelayHighlight(float seconds) {
  // An inactive tile runs no routines, and shows no highlight to dim.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  // The routine ends with the tile, so the counter it reads lives as long as it does.
  StartRoutine(HighlightOffLater(ref<Trigger>(), seconds, highlightChanges_, &highlightChanges_));
}

std::unique_ptr<StateMachine::TriggerTile> Trigger::MakeTileLink() { return std::make_unique<TileLink>(ref<Trigger>()); }
