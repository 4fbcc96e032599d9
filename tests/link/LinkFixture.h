#pragma once
// Shared set-up of the link tests: the kit's recording backend installed as the plug-in, on a
// link that starts clean in every test (cache, buffers, queue: the statics' reset).
#include <gtest/gtest.h>

#include "engine/core/StaticState.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/RecordingBackend.h"

namespace linktest {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::HexOf;
using testsupport::RecordingBackend;

class LinkTest : public ::testing::Test {
protected:
  void SetUp() override { ZukiPlugin::Install(&backend_); }
  // The link lets go of the backend before it goes.
  void TearDown() override { engine::StaticState::ResetAll(); }
  // Feeds bytes as the plug-in's thread would, then runs the main-thread pass.
  void Deliver(const Bytes& bytes) {
    ZukiPlugin::onDataReceived(bytes.data(), static_cast<int>(bytes.size()));
    MainThreadRunner::RunPass();
  }

  RecordingBackend backend_;
};

}  // namespace linktest
