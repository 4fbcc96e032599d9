/*
 * Runs coroutines frame by frame and checks on which frame their waits resume and what ends them
 * early. A host object, made afresh for each test, owns them; they report through the fixture's
 * journal or through pointers to the test's locals, which the test compares after a set number of
 * frames. One frame gained or lost changes the expected values.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

struct Host : Component {};

class Routines : public enginetest::SceneTest {
public:
  Journal log;
  Host* host = nullptr;
  void SetUp() override {
    SceneTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  std::string Stamp(const char* what) const { return std::string(what) + "@" + std::to_string(Time::FrameCount()); }
};

TEST_F(Routines, RunsSynchronouslyToTheFirstWait) {
  // The lambda captures nothing because its temporary dies with this statement; parameters are
  // copied into the coroutine's frame and outlast the waits.
  host->StartRoutine([](Routines* t) -> Routine {
    t->log.push_back(t->Stamp("begin"));
    co_await NextFrame();
    t->log.push_back(t->Stamp("after frame"));
  }(this));
  EXPECT_EQ(log, (Journal{"begin@0"}));
  Frame(2);
  EXPECT_EQ(log, (Journal{"begin@0", "after frame@1"}));
}

TEST_F(Routines, WaitsResumeAtTheirPoints) {
  Frame();  // frame 1, time 1/64
  host->StartRoutine([](Routines* t) -> Routine {
    co_await WaitSeconds(0.25);  // 16 frames of 1/64 s
    t->log.push_back(t->Stamp("seconds"));
    co_await WaitUnscaledSeconds(1.0 / 32);
    t->log.push_back(t->Stamp("unscaled"));
    co_await EndOfFrame();
    t->log.push_back(t->Stamp("end of frame"));
  }(this));
  Frame(20);
  // The 0.25 s wait starts in frame 1 and ends in 1 + 16 = 17; 1/32 s is two frames more, 19,
  // whose own end then serves the last wait.
  EXPECT_EQ(log, (Journal{"seconds@17", "unscaled@19", "end of frame@19"}));
}

TEST_F(Routines, ConditionIsFirstCheckedNextFrameThenOncePerFrame) {
  int calls = 0;
  std::vector<std::int64_t> frames;
  host->StartRoutine([](int* calls, std::vector<std::int64_t>* frames) -> Routine {
    co_await WaitUntil([=] {
      frames->push_back(Time::FrameCount());
      return ++*calls == 4;
    });
  }(&calls, &frames));
  // Runs well past the fourth call, so a check made after the condition held would add an entry.
  Frame(10);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(Routines, StopByHandleAndByOwnerDeactivation) {
  auto counter = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await NextFrame();
    }
  };
  int a = 0, b = 0;
  RoutineHandle ha = host->StartRoutine(counter(&a));
  host->StartRoutine(counter(&b));
  Frame(2);
  host->StopRoutine(ha);
  // The qualifier is needed: plain Routines names the test fixture here.
  EXPECT_FALSE(engine::Routines::IsRunning(ha));
  host->SetEnabled(false);  // disabling alone does not end routines
  Frame(2);
  // One step at the start and one in each of two frames make 3; the counter left running gains two
  // more while its host is disabled.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Frame(2);
  EXPECT_EQ(b, 5);
}

TEST_F(Routines, EndsWithItsOwnerAndRunsLocalDestructors) {
  auto alive = std::make_shared<int>(0);
  host->StartRoutine([](std::shared_ptr<int> keep) -> Routine {
    co_await WaitSeconds(100);
    ++*keep;
  }(alive));
  // One reference is the test's, the other sits in the suspended coroutine's frame and goes only
  // when that frame is destroyed.
  EXPECT_EQ(alive.use_count(), 2);
  Destroy(host->gameObject());
  Frame();
  EXPECT_EQ(alive.use_count(), 1);
  EXPECT_EQ(*alive, 0);
}

TEST_F(Routines, StartOnInactiveObjectLogsAndReturnsEmptyHandle) {
  LogCapture capture;
  host->gameObject()->SetActive(false);
  // The coroutine is created before StartRoutine can refuse it, so this stays false only if
  // creation alone does not run the body.
  bool ran = false;
  RoutineHandle h = host->StartRoutine([](bool* r) -> Routine {
    *r = true;
    co_return;
  }(&ran));
  EXPECT_FALSE(h);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(capture.Contains("Routine couldn't be started because the game object 'host' is inactive!"));
}

struct Request : Awaitable {
  bool done = false;
  bool IsDone() const override { return done; }
};

TEST_F(Routines, AwaitsExternalWorkAndNestedRoutines) {
  Request req;
  auto inner = [](Routines* t) -> Routine {
    co_await NextFrame();
    t->log.push_back(t->Stamp("inner"));
  };
  host->StartRoutine([](Routines* t, Request* r, auto inner) -> Routine {
    co_await *r;
    t->log.push_back(t->Stamp("request"));
    co_await inner(t);
    t->log.push_back(t->Stamp("outer"));
  }(this, &req, inner));
  Frame(3);
  EXPECT_TRUE(log.empty());
  req.done = true;
  Frame(4);
  // The request is seen done in frame 4, where the inner routine starts too; that one resumes in
  // 5, and the outer continues a frame later, in 6.
  EXPECT_EQ(log, (Journal{"request@4", "inner@5", "outer@6"}));
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnds) {
  LogCapture capture;
  RoutineHandle h = host->StartRoutine([]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  Frame(2);
  EXPECT_FALSE(engine::Routines::IsRunning(h));
  EXPECT_TRUE(capture.Contains("Exception in routine: boom"));
}

TEST_F(Routines, StopFromInsideItself) {
  int steps = 0;
  // The routine reads its own handle, which is known only after StartRoutine returns; its first
  // wait puts the read after the assignment.
  RoutineHandle* self = new RoutineHandle;
  *self = host->StartRoutine([](int* s, RoutineHandle* me) -> Routine {
    co_await NextFrame();
    ++*s;
    engine::Routines::Stop(*me);
    co_await NextFrame();
    ++*s;
  }(&steps, self));
  Frame(3);
  EXPECT_EQ(steps, 1);
  delete self;
}

}  // namespace
