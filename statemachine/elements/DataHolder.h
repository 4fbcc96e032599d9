#pragma once
// DataHolder (component): the parameter holder of one action or trigger tile. It keeps the kind's
// parameters, writes and reads the tile's saved record and compiles to the value of a runtime
// action or trigger (statemachine/runtime/ActionValue.h, TriggerValue.h) each time a program is built. The base serves kinds without parameters ("signal", "photo",
// "hold", "release"): it saves the kind key and element number and takes no part in a run.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/ElementXml.h"
#include "statemachine/elements/Trigger.h"
#include "statemachine/runtime/Action.h"
#include "statemachine/runtime/Trigger.h"

class DataHolder : public engine::Component {
public:
  // Challenge checking matches a reference action with the child's by this: equal when the other
  // holder is of the same class and saves the same record (kind, element number and settings).
  virtual bool Equals(const DataHolder* other) const;

  // The record written for the tile: the base record with the kind key and element number.
  virtual std::unique_ptr<ActionXml> CreateActionXml() const;
  // Takes the element number from the record (and the module requirement's index).
  virtual void ReadActionXml(const ActionXml& xml);
  virtual std::unique_ptr<TriggerXml> CreateTriggerXml() const;
  virtual void ReadTriggerXml(const TriggerXml& xml);

  // The compiled value of the kind, or none when the kind takes no part in a run. The compiler
  // takes it when a program is built: the tile's settings at that moment are the program's.
  virtual std::optional<StateMachine::ActionValue> CompileAction() const { return std::nullopt; }
  virtual std::optional<StateMachine::TriggerValue> CompileTrigger() const { return std::nullopt; }

  // Sends the compiled action (or arms the compiled trigger) tagged `id` through the current robot
  // port at once: the panels' previews and the command tests use it. Nothing for an inert kind.
  void Send(int id) const;
  // A runtime action or trigger of the compiled value on the current robot port, or null for an
  // inert kind. A trigger made on a trigger tile shows its state on that tile.
  std::unique_ptr<StateMachine::Action> GetStateMachineAction() const;
  std::unique_ptr<StateMachine::Trigger> GetStateMachineTrigger() const;
  // The firings a running trigger of this tile has left, as its runtime trigger counts them; only
  // a kind that limits its firings ("limiter") shows them.
  virtual void ShowRemaining(int remain) { (void)remain; }
  // The colour the tile shows of its setting (a light's colour as it will shine), or none for a
  // kind whose tile keeps its kind's look.
  virtual std::optional<engine::Color> TileColour() const { return std::nullopt; }

  // The tile on the same object, or null.
  ::Action* action() const;
  ::Trigger* trigger() const;
  // The element number of whichever tile the holder sits beside (0 without one).
  int elementNumber() const;
  void SetElementNumber(int number);
  // The kind key of the tile ("" without one).
  std::string kind() const;
  // A whole-number value of the kind by its name in the saved record ("time" of "standby"), for
  // code that knows a kind by its key and not its holder's class (the tutorials); none when the
  // record holds no such value.
  std::optional<int> SavedNumber(const char* name) const;
  // The same value as the record writes it ("Hi!" for a "notification"'s "message").
  std::optional<std::string> Saved(const char* name) const;
  // Sets a value of the record by its name (a number as its text) as a file read would: the tile
  // follows. False, and nothing changes, when the record holds no such value.
  bool SetSaved(const char* name, const std::string& value);

protected:
  // A record of class R with the tile's kind key and element number filled in.
  template <class R>
  std::unique_ptr<R> NewRecord(int index) const {
    auto record = std::make_unique<R>();
    record->type = kind();
    record->index = index;
    return record;
  }
  template <class R>
  std::unique_ptr<R> NewRecord() const {
    return NewRecord<R>(elementNumber());
  }
  // The record as the kind's class, or null (logged) when the file gave another class.
  template <class R, class Base>
  const R* As(const Base& xml) const {
    const R* record = dynamic_cast<const R*>(&xml);
    if (!record) engine::Log::Warning("The record of \"" + xml.type + "\" holds no values of its kind: the tile keeps its own");
    return record;
  }
  // The base reading: element number and module requirement index from the record's index.
  void ReadIndex(const ElementXml& xml);
  // After a kind's record was read: what the tile shows follows the values taken.
  virtual void Taken() {}
};
