/*
 * Sends named messages through a three-object chain, top over mid over low, and checks which
 * objects receive them, in what order, and what is logged when a message finds no fitting handler.
 * Each object carries a Listener whose handlers append the object's name and what arrived to one
 * log owned by the fixture, so comparing that log checks recipients and order at once. The log
 * keeps growing until a test clears it.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Messages.h"

using namespace engine;

namespace {

struct DragData {
  int dx = 0;
};
struct IDrag {
  virtual ~IDrag() = default;
  virtual void OnDrag(DragData& d) = 0;
};

struct Listener : Component {
  // Borrowed, not owned: points at the fixture's log, which must outlive each message delivered.
  std::vector<std::string>* journal;
  explicit Listener(std::vector<std::string>* j) : journal(j) {}
  void DeclareMessages(MessageTable& t) override {
    Component::DeclareMessages(t);
    // Three handler shapes, an int, no argument and a string, so the tests can send arguments that
    // fit, do not fit or are not wanted.
    t.On("LanguageChanged", &Listener::Language);
    t.On("Ping", &Listener::Ping);
    t.On("Say", &Listener::Say);
  }
  void Language(int v) { journal->push_back(gameObject()->name() + ":lang" + std::to_string(v)); }
  void Ping() { journal->push_back(gameObject()->name() + ":ping"); }
  void Say(const std::string& s) { journal->push_back(gameObject()->name() + ":" + s); }
};

struct Dragger : Component, IDrag {
  int total = 0;
  void OnDrag(DragData& d) override { total += d.dx; }
};

class Messages : public enginetest::SceneTest {
protected:
  std::vector<std::string> log;
  GameObject *top, *mid, *low;
  void SetUp() override {
    SceneTest::SetUp();
    top = GameObject::Create("top");
    mid = GameObject::Create("mid", top);
    low = GameObject::Create("low", mid);
    for (GameObject* o : {top, mid, low}) o->AddComponent<Listener>(&log);
  }
};

TEST_F(Messages, FormsReachTheirObjectsInOrder) {
  // With low inactive, BroadcastMessage ends at mid while BroadcastMessageAll goes on to low; with
  // low active this table could not tell the two apart.
  low->SetActive(false);
  struct Case {
    const char* name;
    bool (*send)(GameObject*, std::string_view, const MessageArg&, SendMessageOptions);
    GameObject* target;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"SendMessage", SendMessage, mid, {"mid:lang3"}},
      {"SendMessageUpwards", SendMessageUpwards, mid, {"mid:lang3", "top:lang3"}},
      {"BroadcastMessage", BroadcastMessage, top, {"top:lang3", "mid:lang3"}},
      {"BroadcastMessageAll", BroadcastMessageAll, top, {"top:lang3", "mid:lang3", "low:lang3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    EXPECT_TRUE(c.send(c.target, "LanguageChanged", 3, SendMessageOptions::RequireReceiver));
    EXPECT_EQ(log, c.expected);
  }
}

// A switched-off receiver still gets a message sent to its object (a disabled control resets its
// display); only the plain broadcast skips it.
TEST_F(Messages, SwitchedOffReceiversGetAllButThePlainBroadcast) {
  mid->GetComponent<Listener>()->SetEnabled(false);
  SendMessage(mid, "Ping", {}, SendMessageOptions::DontRequireReceiver);
  // The disabled Listener on mid is passed over without ending the walk: low, beneath it, is still
  // reached.
  BroadcastMessage(top, "Ping");
  EXPECT_EQ(log, (std::vector<std::string>{"mid:ping", "top:ping", "low:ping"}));
  log.clear();
  BroadcastMessageAll(top, "Say", "hi");
  EXPECT_EQ(log, (std::vector<std::string>{"top:hi", "mid:hi", "low:hi"}));
  low->SetActive(false);
  log.clear();
  SendMessage(low, "Ping");
  SendMessageUpwards(low, "Say", "up");
  EXPECT_EQ(log, (std::vector<std::string>{"low:ping", "low:up", "mid:up", "top:up"}));
}

TEST_F(Messages, MissingReceiverLogsOnlyWhenRequired) {
  LogCapture capture;
  EXPECT_FALSE(SendMessage(top, "Nobody", {}, SendMessageOptions::DontRequireReceiver));
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_FALSE(SendMessage(top, "Nobody"));
  EXPECT_TRUE(capture.Contains("SendMessage Nobody has no receiver!"));
  // A disabled component is a receiver.
  mid->GetComponent<Listener>()->SetEnabled(false);
  // Drops the line logged for Nobody, which would fail the emptiness check below.
  capture.Clear();
  EXPECT_TRUE(SendMessage(mid, "Ping"));
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(Messages, InterfaceHandlerGetsTheReferredRecord) {
  // Dragger declares no messages itself; this registration is what ties OnDrag to components that
  // implement IDrag.
  MessageTable::AcceptBy<IDrag>("OnDrag", &IDrag::OnDrag);
  auto* d = mid->AddComponent<Dragger>();
  DragData data{5};
  EXPECT_TRUE(SendMessage(mid, "OnDrag", data));
  EXPECT_TRUE(SendMessageUpwards(low, "OnDrag", MessageArg::Refer(data)));
  // 5 from the send to mid, and 5 more from the one that starts at low, which has no IDrag, and
  // climbs to mid.
  EXPECT_EQ(d->total, 10);
}

TEST_F(Messages, ArgumentThatDoesNotFitIsLoggedAndSkipped) {
  LogCapture capture;
  SendMessage(top, "LanguageChanged", "text");
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(capture.Contains("SendMessage LanguageChanged: the argument does not fit the handler on 'top'"));
  // A handler that exists but cannot take the argument is not reported as a missing receiver as
  // well.
  EXPECT_FALSE(capture.ContainsPrefix("SendMessage LanguageChanged has no receiver"));
}

TEST_F(Messages, NoArgumentHandlerIgnoresTheArgument) {
  SendMessage(top, "Ping", 42);
  EXPECT_EQ(log, (std::vector<std::string>{"top:ping"}));
}

}  // namespace
