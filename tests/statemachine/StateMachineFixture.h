#pragma once
// Shared set-up of the state-machine tests: a clean link that records every frame the app sends,
// a clean scene, the shared frame clock (1/64 s frames) and helpers to make tiles and answer actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/LinkFixture.h"
#include "statemachine/elements/Catalogue.h"
#include "support/FrameClock.h"

namespace smtest {

using linktest::Bytes;
using linktest::Hex;
using linktest::HexOf;

// Gives a holder its values as a project file would: the kind's saved record with `attributes`
// (`tone="7" speed="40"`) is read into it. A kind whose holder class stays inside its family's file
// is set up this way.
inline void ReadRecord(DataHolder& holder, const std::string& attributes) {
  const bool trigger = holder.trigger() != nullptr;
  const KindEntry* kind = trigger ? Catalogue::FindTrigger(holder.kind()) : Catalogue::FindAction(holder.kind());
  ASSERT_NE(kind, nullptr) << holder.kind();
  const bool base = !kind->newRecord;
  const std::string xml = std::string("<") + (trigger ? "trigger" : "action") +
                          (base ? "" : " xsi:type=\"" + std::string(kind->recordClass) + "\"") + " type=\"" + holder.kind() +
                          "\" index=\"" + std::to_string(holder.elementNumber()) + "\" " + attributes + "/>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
  if (trigger)
    holder.ReadTriggerXml(*TriggerXml::FromXml(doc.first_child()));
  else
    holder.ReadActionXml(*ActionXml::FromXml(doc.first_child()));
}

// The value of `attribute` in the holder's saved record ("" when the record has none): how a test
// reads back a kind whose holder class stays inside its family's file.
inline std::string SavedValue(DataHolder& holder, const char* attribute) {
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child(holder.trigger() ? "trigger" : "action");
  if (holder.trigger())
    holder.CreateTriggerXml()->WriteTo(node);
  else
    holder.CreateActionXml()->WriteTo(node);
  return node.attribute(attribute).value();
}

class StateMachineTest : public linktest::LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    engine::Random::Shared().Seed(7);
    queue_ = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, [] { MainThreadRunner::RunPass(); });
  }
  void TearDown() override {
    queue_.Reset();
    LinkTest::TearDown();
  }

  // A tile of the kind with its holder, as the kind's class.
  template <class H>
  H* ActionHolder(const char* key, int element = 0) {
    return Holder<H>(Catalogue::MakeActionTile(key), element);
  }
  template <class H>
  H* TriggerHolder(const char* key, int element = 0) {
    return Holder<H>(Catalogue::MakeTriggerTile(key), element);
  }

  // One frame of the app: clock, main-thread queue (robot answers), routines.
  void Frame() { clock.Frames(1); }

  // The robot reports `bytes` (one or more frames); they are dispatched on the next frame.
  void Report(const Bytes& bytes) { ZukiPlugin::onDataReceived(bytes.data(), static_cast<int>(bytes.size())); }
  void ReportNow(const Bytes& bytes) { Deliver(bytes); }

  // Reports a first-generation main block (no steering, distances in tenths).
  void FirstGeneration() { ReportNow(Hex("07 05 31 2E 34 2E 32")); }
  // Reports the module mask (little-endian, 8 bytes).
  void Modules(std::uint64_t mask) {
    Bytes body = {0x01, 8};
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    ReportNow(body);
  }

  std::string Sent() const { return backend_.Wire(); }
  void ClearSent() { backend_.frames.clear(); }

  testsupport::FrameClock clock;

private:
  template <class H>
  H* Holder(engine::GameObject* tile, int element) {
    EXPECT_NE(tile, nullptr);
    if (!tile) return nullptr;
    auto* holder = tile->GetComponent<H>();
    EXPECT_NE(holder, nullptr);
    if (holder) holder->SetElementNumber(element);
    return holder;
  }

  engine::Subscription queue_;
};

}  // namespace smtest
