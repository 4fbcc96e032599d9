#pragma once
// The value slots of a block: number, boolean and text. Each is a part (ScratchElement) with a
// ScratchVariableConnector on the same object, and turns into a runtime value that gives the
// plugged reporter's value, else the slot's own field (read when the run is built).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks/elements/ScratchElement.h"
#include "blocks/machine/IBlock.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"

class ScratchVariableConnector;
class ScratchNumpad;
class ScratchBooleanLabel;
class ScratchVariableBlock;
namespace engine {
class InputField;
}

// Shared by the three slots: the connector and the reporter plugged into it.
class ScratchSlot : public ScratchElement, public ScratchMachine::IVariable {
public:
  ScratchVariableConnector* connector() const;
  // The recipe of the plugged reporter; empty when none is plugged.
  ScratchMachine::ValueRecipe NextVariable() const;
  // Instance id of the plugged reporter's object, 0 when none (the saved "next").
  int NextId() const;
  // Plugs in the reporter that a loaded program maps to `id` (the session's lookup).
  void PlugSaved(int id) const;
};

class ScratchNumberVariable : public ScratchSlot {
public:
  struct Xml : ScratchElementXml {
    float value = 0;
    bool hide = false;
    int next = 0;
  };
  // The slot's own number is hidden while a reporter is plugged (it keeps its value).
  ScratchNumpad* numpad() const;
  ScratchMachine::ValueRecipe Compile() const override;
  std::unique_ptr<ScratchElementXml> CreateElementXml() override;
  void ReadElementXml(const ScratchElementXml& xml) override;

protected:
  void Awake() override;

private:
  engine::Subscription plugged_;
};

class ScratchBooleanVariable : public ScratchSlot {
public:
  struct Xml : ScratchElementXml {
    bool value = false;
    std::optional<bool> hide;  // absent: the slot keeps the flag it was built with
    int next = 0;
  };
  // The colour the slot's outline had when it started; shown while nothing is plugged.
  engine::Color initialColor = engine::Color::White();
  ScratchBooleanLabel* label() const;
  // The slot's outline on the same object (white while a reporter is plugged).
  ScratchVariableBlock* variableBlock() const;
  ScratchMachine::ValueRecipe Compile() const override;
  std::unique_ptr<ScratchElementXml> CreateElementXml() override;
  void ReadElementXml(const ScratchElementXml& xml) override;

protected:
  void Awake() override;
  void Start() override;

private:
  engine::Subscription plugged_;
};

class ScratchStringVariable : public ScratchSlot {
public:
  struct Xml : ScratchElementXml {
    std::string value;
    int next = 0;
  };
  // Objects hidden while a reporter is plugged (the slot's own text).
  std::vector<engine::Ref<engine::GameObject>> hide;
  // The slot's own text: its input field's, among its children (inactive ones included).
  std::string text() const;
  void SetText(const std::string& value);
  ScratchMachine::ValueRecipe Compile() const override;
  std::unique_ptr<ScratchElementXml> CreateElementXml() override;
  void ReadElementXml(const ScratchElementXml& xml) override;

protected:
  void Awake() override;

private:
  engine::InputField* inputField() const;
  void Plugged(ScratchVariableConnector& connector);
  engine::Subscription plugged_;
};
