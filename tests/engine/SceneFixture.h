#pragma once
// A scene test: every test starts on a fresh scene (the statics' reset) and steps the shared
// frame clock (1/64 s frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StaticState.h"
#include "engine/scene/Scene.h"
#include "support/FrameClock.h"

namespace enginetest {

class SceneTest : public ::testing::Test {
protected:
  // The objects go while what their hooks write to (a test's journal) still exists.
  void TearDown() override { engine::StaticState::ResetAll(); }
  static void Frame(int n = 1) { testsupport::FrameClock().Frames(n); }
};

// Records its lifecycle calls as "name:Hook" into a shared journal.
class Recorder : public engine::Component {
public:
  explicit Recorder(std::vector<std::string>* journal, std::string name = {}) : journal_(journal), name_(std::move(name)) {}
  const std::string& label() const { return name_; }

protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { journal_->push_back((name_.empty() ? gameObject()->name() : name_) + ":" + hook); }

private:
  std::vector<std::string>* journal_;
  std::string name_;
};

}  // namespace enginetest
