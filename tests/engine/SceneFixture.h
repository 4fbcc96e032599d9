#pragma once
// A clean scene and a stepped clock (1/64 s frames) for every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace enginetest {

constexpr double kFrame = 1.0 / 64;

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override { engine::Scene::Reset(); }
  void TearDown() override { engine::Scene::Reset(); }
  static void Frame(int n = 1) { engine::FrameLoop::Run(n, kFrame); }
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
