#pragma once
// ScratchWatch : engine::Component. The watch panel: a column of up to ten slots, each showing
// the live value of the reporter dropped into it (a variable, an operator, a sensor reading).
// The last slot is the empty drop target while there are fewer than ten; a slot whose reporter
// was dragged out closes up. ScratchWatchVariable : engine::Component is one slot.
//
// A slot evaluates its reporter for the newest machine of the screen's runtime (the panel's own one
// while no other exists), building the runtime objects into a list it owns (Machine::BuildScope), so that a
// program's stop does not dispose them and a machine's end releases them first. It asks again
// at most every MinIntervalSeconds; an evaluation not done within TimeoutSeconds (no robot
// answers) shows "?", as does a variable the running program does not know.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks/machine/Machine.h"
#include "blocks/machine/RuntimeObject.h"
#include "blocks/machine/Variable.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

class ScratchVariable;
class ScratchVariableConnector;

struct ScratchWatchVariableView {
  engine::Ref<ScratchVariableConnector> connector{};  // holds the watched reporter
  engine::Ref<engine::Text> text{};                    // the value; hidden while there is none
  engine::Ref<engine::GameObject> icon{};              // shown instead of the value
  engine::Ref<engine::GameObject> content{};           // the placeholder of an empty slot
  engine::Ref<engine::GameObject> valueLine{};         // the icon and the value: hidden while the slot is empty
  engine::Ref<engine::GameObject> dropHint{};          // what to drop, shown while the slot is empty
  // The box the connector sits in: the connector is drawn scaled (reporters as large as in the
  // workspace), so the slot sizes this box to it.
  engine::Ref<engine::LayoutElement> holder{};
  float blockScale = 1;  // the connector's scale while its reporter fits the slot's width
};

class ScratchWatchVariable : public engine::Component, public kit::IRequiredHandles {
public:
  static constexpr double MinIntervalSeconds = 0.25;
  static constexpr double TimeoutSeconds = 1.0;

  explicit ScratchWatchVariable(ScratchWatchVariableView view) : view_(std::move(view)) {}

  // The watched reporter, null for an empty slot.
  ScratchVariable* reporter() const;
  ScratchVariableConnector* connector() const { return view_.connector.Get(); }
  bool evaluating() const { return variable_ != nullptr; }
  // What the slot shows: the value text, "?" while there is none.
  std::string shown() const;

  // A value text, or none ("?" with the icon).
  void SetValue(const std::optional<std::string>& value);
  // Receiver of the slot connector's message: the placeholder and the drop hint show exactly while
  // it is empty, the value line exactly while it holds a reporter.
  void VariableConnectorChanged(ScratchVariableConnector& connector);

  // One step of the slot (the panel calls it once a frame): starts an evaluation for `machine`
  // when due, ends one that timed out.
  void Step(ScratchMachine::Machine& machine);
  // Drops the evaluation in progress (its objects are released).
  void Forget();

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void DeclareMessages(engine::MessageTable& table) override;
  void Awake() override;
  void OnDestroy() override;

private:
  void Completed(std::uint64_t evaluation);
  void FitHolder();
  void ShowEmpty(bool empty);

  ScratchWatchVariableView view_;
  ScratchMachine::OwnedObjects objects_;
  ScratchMachine::Variable* variable_ = nullptr;
  const ScratchMachine::Machine* machine_ = nullptr;  // the machine the evaluation was built for
  std::uint64_t evaluation_ = 0;                       // completions of older evaluations are ignored
  double started_ = -1e9;
  engine::Subscription machineGone_;
};

class ScratchWatch : public engine::Component {
public:
  static constexpr int MaxSlots = 10;

  // `slotTemplate` makes one empty slot under the given parent (the panel's column).
  explicit ScratchWatch(std::function<ScratchWatchVariable*(engine::GameObject* parent)> slotTemplate)
      : slotTemplate_(std::move(slotTemplate)) {}

  // The watch panel of the screen `c` lies on, null off every block editor screen.
  static ScratchWatch* Of(const engine::Component* c);

  // Appends an empty slot.
  ScratchWatchVariable* AddLast();
  // Puts `reporter` into a new slot just above the empty last one (at the end of a full panel).
  ScratchWatchVariable* AddLast(ScratchVariable* reporter);
  // The slots, top to bottom.
  std::vector<ScratchWatchVariable*> slots() const;
  // The reporters the slots hold, top to bottom (what the program file saves).
  std::vector<ScratchVariable*> Watched() const;
  // The panel's own machine, made on the screen's runtime when no other machine exists.
  ScratchMachine::Machine* machine() const { return machine_.get(); }

protected:
  // Awake: the first empty slot exists (a program loaded in the workspace's Start finds it).
  void Awake() override;
  // Update: closes up emptied slots, keeps one empty slot at the end, steps every slot.
  void Update() override;
  void OnDestroy() override;

private:
  void Rebuild();

  std::function<ScratchWatchVariable*(engine::GameObject*)> slotTemplate_;
  std::vector<engine::Ref<ScratchWatchVariable>> slots_;
  std::unique_ptr<ScratchMachine::Machine> machine_;
};
