#pragma once
// Building editor blocks from their components in code (the catalogue's job in the app).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "blocks/FakeRobot.h"
#include "blocks/catalogue/BlockKinds.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/elements/ReporterComponents.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchSlots.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableChoice.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "blocks/elements/StatementComponents.h"
#include "blocks/machine/Machine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameClock.h"
#include "blocks/elements/ScratchSession.h"

namespace blocks_test {

class ElementTest : public ::testing::Test {
protected:
  void SetUp() override {
    content = Rect("Content", nullptr);
    content->SetTag("Content");
    session = content->AddComponent<ScratchSession>();  // the editor's session, as on the screen
    session->SetContent(content->ref());
  }
  void TearDown() override { engine::StaticState::ResetAll(); }
  void Frame(int n = 1) { clock_.Frames(n); }

  // A stack block with its kind component, a main row and `connectors` connectors.
  // `Shape` is ScratchBlock, ScratchLoop or ScratchIfElse; row 0 is `rowHeight` high.
  template <class Kind, class Shape = ScratchBlock>
  Kind* MakeBlock(const std::string& name, int connectors = 1, float rowHeight = 44) {
    return MakeShape<Shape>(name, connectors, rowHeight)->gameObject()->template AddComponent<Kind>();
  }
  // A stack block of the catalogue's kind `kind` with the runtime its row gives; `parts` adds the
  // parts the runtime reads (the builder's job in the app) before it is bound.
  template <class Shape = ScratchBlock>
  ScratchElement* MakeKind(const std::string& kind, int connectors = 1,
                           const std::function<void(ScratchElement*)>& parts = nullptr) {
    ScratchElement* block = MakeShape<Shape>(kind, connectors, 44);
    if (parts) parts(block);
    Bind(block, kind);
    return block;
  }
  // Gives `block` the runtime of the catalogue's kind `kind`.
  static void Bind(ScratchElement* block, const std::string& kind) {
    const BlockKindEntry* row = BlockKinds::Find(kind);
    if (row == nullptr) {
      ADD_FAILURE() << "no kind " << kind;
      return;
    }
    ScratchFactory::BindRuntime(*block, *row);
  }
  template <class Shape>
  Shape* MakeShape(const std::string& name, int connectors, float rowHeight) {
    engine::GameObject* o = Rect(name, content);
    auto* block = o->AddComponent<Shape>();
    engine::GameObject* row = Rect("row 0", o);
    row->rectTransform<engine::RectTransform>()->SetSizeDelta({100, rowHeight});
    block->content.push_back(row->ref());
    for (int i = 0; i < connectors; ++i) {
      auto* c = Rect("connector " + std::to_string(i), o)->AddComponent<ScratchConnector>();
      block->connectors.push_back(c->ref<ScratchConnector>());
    }
    return block;
  }
  static engine::GameObject* Rect(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  }
  static ScratchBlock* BlockOf(engine::Component* kind) { return kind->GetComponent<ScratchBlock>(); }
  // Hangs `below` on connector `index` of `above`.
  static void Hang(engine::Component* above, engine::Component* below, int index = 0) {
    BlockOf(above)->connectors[static_cast<std::size_t>(index)]->Connect(BlockOf(below));
  }

  // A number slot part named `name` of `owner`'s element.
  ScratchNumberVariable* NumberPart(engine::Component* owner, const std::string& name, float value, float min = -9999,
                                    float max = 9999) {
    engine::GameObject* o = Rect(name, owner->gameObject());
    auto* pad = o->AddComponent<ScratchNumpad>();
    pad->min = min;
    pad->max = max;
    pad->SetValue(value);
    o->AddComponent<ScratchVariableConnector>()->type = ScratchVariable::Number;
    auto* slot = o->AddComponent<ScratchNumberVariable>();
    owner->GetComponent<ScratchElement>()->AddElement(name, slot, 0);
    return slot;
  }
  ScratchBooleanVariable* BooleanPart(engine::Component* owner, const std::string& name, bool value) {
    engine::GameObject* o = Rect(name, owner->gameObject());
    o->AddComponent<ScratchBooleanLabel>()->SetValue(value);
    o->AddComponent<ScratchVariableConnector>()->type = ScratchVariable::Boolean;
    auto* slot = o->AddComponent<ScratchBooleanVariable>();
    owner->GetComponent<ScratchElement>()->AddElement(name, slot, 0);
    return slot;
  }
  ScratchPopdown* PopdownPart(engine::Component* owner, const std::string& name, int selected, int entries = 6) {
    engine::GameObject* o = Rect(name, owner->gameObject());
    owner->GetComponent<ScratchElement>()->AddElement(name, o->AddComponent<ScratchElement>(), 0);
    auto* drop = o->AddComponent<ScratchPopdown>();
    std::vector<std::string> values;
    for (int i = 1; i <= entries; ++i) values.push_back(name + " " + std::to_string(i));
    drop->SetValues(values);
    drop->Select(selected);
    return drop;
  }
  // A reporter block with its kind component.
  template <class Kind>
  Kind* MakeReporter(const std::string& name, ScratchVariable::Type type) {
    engine::GameObject* o = Rect(name, content);
    o->AddComponent<ScratchVariable>()->type = type;
    return o->AddComponent<Kind>();
  }

  testsupport::FrameClock clock_;
  engine::GameObject* content = nullptr;
  ScratchSession* session = nullptr;
  FakeRobot robot;
  engine::LogCapture log;
};

}  // namespace blocks_test
