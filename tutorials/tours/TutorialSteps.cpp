// Tutorial's step builders and the helpers that build no step.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Numeric.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiInput.h"
#include "link/ZukiPlugin.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "tutorials/tours/Tutorial.h"
#include "tutorials/tours/TourFraming.h"
#include "tutorials/tours/TutorialProgressBar.h"

using engine::GameObject;
using engine::Ref;
using Hand = Scenario::HandAnimation;

namespace {

using Shared = std::shared_ptr<Ref<GameObject>>;

Scenario::Filter InsideFilter(Ref<GameObject> x) {
  return [x](GameObject* hit, engine::PointerEventData&) { return InsideOf(x.Get(), hit); };
}

Scenario::PulseList PulseOf(Ref<GameObject> x) {
  return [x] { return std::vector<GameObject*>{x.Get()}; };
}

GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

// The fingertip in the hand's picture, as fractions of its size from the bottom-left.
constexpr float kTipX = 48.f / 128, kTipY = 1 - 6.f / 128;

// A tap's hand: placed at `offset` from the target and drawn at `scale` as the step asks, unless
// the hand would then reach out of the screen (a button in the top bar, one at an edge): then it
// hangs the other way, its offset turned with it.
std::vector<Hand> TapHand(const Ref<GameObject>& handRef, GameObject* target, engine::Vector3 offset, engine::Vector3 scale) {
  GameObject* hand = handRef.Get();
  auto* rect = hand ? hand->rectTransform<engine::RectTransform>() : nullptr;
  if (target && rect && hand->parent()) {
    const engine::Vector3 unit = hand->parent()->transform().lossyScale();
    const float w = rect->rect().width * std::abs(unit.x * scale.x), h = rect->rect().height * std::abs(unit.y * scale.y);
    const engine::Vector3 at = target->transform().position();
    const float x = at.x + offset.x * unit.x, y = at.y + offset.y * unit.y;
    const float screenW = engine::ScreenInfo::width(), screenH = engine::ScreenInfo::height();
    // Upright (y > 0) the hand hangs below its fingertip; mirrored it stands above it.
    const bool up = scale.y < 0;
    if ((up && y + h * kTipY > screenH) || (!up && y - h * kTipY < 0)) {
      scale.y = -scale.y;
      offset.y = -offset.y;
    }
    const bool right = scale.x >= 0;
    if ((right && x + w * (1 - kTipX) > screenW) || (!right && x - w * (1 - kTipX) < 0)) {
      scale.x = -scale.x;
      offset.x = -offset.x;
    }
  }
  return {Hand::Place(target, offset), Hand::Press(scale), Hand::Release(scale)};
}

// `tool` is the one in use on the tutorial's editor.
bool InUse(const Tutorial* t, CodeSession::Tool tool) {
  const CodeSession* session = t ? t->session() : nullptr;
  return session && session->tool() == tool;
}

// The notice stands under the start button. Where the tour's line and bar come up close to it (a
// phone held sideways) its foot is raised to stay clear of them: the line would otherwise lie over
// its button. Its text fits the shorter card.
void KeepAboveFoot(GameObject& notice) {
  auto* rect = notice.rectTransform<engine::RectTransform>();
  const auto foot = TourFraming::FootTop();
  const auto view = TourFraming::VisibleWorkspace();
  const float unit = rect ? rect->lossyScale().y : 0;
  if (!rect || !foot || !view || unit <= 0) return;
  const float lowest = *foot + std::min(view->width, view->height) * 0.02f;
  const float bottom = rect->GetWorldCorners()[0].y;
  if (bottom >= lowest) return;
  rect->SetOffsetMin({rect->offsetMin().x, rect->offsetMin().y + (lowest - bottom) / unit});
}

bool ArrowExists(const State* from, const State* to) {
  for (Transition* t : engine::Scene::FindObjectsOfType<Transition>())
    if (t->from() == from && t->to() == to && from && to) return true;
  return false;
}

}  // namespace

void Tutorial::StartButtonStep(bool run) {
  if (!run) {
    scenario()->AddStep(InsideFilter(parts.startButton), {}, {},
                        [self = ref<Tutorial>()] {
                          WorkspaceCode* w = self ? self->workspace() : nullptr;
                          return !(w && w->Running());
                        },
                        {}, PulseOf(parts.startButton));
    return;
  }
  // Start runs only with a robot: without one the notice says so, and its button goes on with
  // the lesson (the steps that wait for the run's end then end at once).
  const Ref<GameObject> start = parts.startButton, notice = parts.noRobotNotice;
  auto shown = std::make_shared<bool>(false);
  auto goOn = [notice] { return notice.Get() ? notice.Get()->FindDeep("NoRobotGoOn") : nullptr; };
  scenario()->AddStep(
      [start, shown, goOn](GameObject* hit, engine::PointerEventData&) { return InsideOf(start.Get(), hit) || (*shown && InsideOf(goOn(), hit)); },
      [self = ref<Tutorial>(), notice, shown] {
        WorkspaceCode* w = self ? self->workspace() : nullptr;
        *shown = w && ZukiPlugin::ConnectionState() != ZukiPlugin::StateConnected && notice.Get();
        if (*shown) {
          notice.Get()->SetActive(true);
          KeepAboveFoot(*notice.Get());
          // The notice must not hide what the child made: the step is framed beside it.
          if (TourFraming* framing = self ? self->GetComponent<TourFraming>() : nullptr) {
            framing->SetCover(notice.Get());
            framing->Frame();
          }
        }
      },
      [notice, shown] {
        if (*shown && notice.Get()) notice.Get()->SetActive(false);
        *shown = false;
      },
      [self = ref<Tutorial>(), notice, shown] {
        WorkspaceCode* w = self ? self->workspace() : nullptr;
        if (w && w->Running()) return true;
        return *shown && !(notice.Get() && notice.Get()->activeSelf());  // the child went on
      },
      {},
      [start, shown, goOn] { return std::vector<GameObject*>{*shown ? goOn() : start.Get()}; });
}

void Tutorial::ConnectButtonStep(bool connect) {
  const Ref<GameObject> button = parts.connectButton;
  const Ref<GameObject> hand = scenario()->animators[0].hand;
  scenario()->AddStep(InsideFilter(button), {}, {}, [connect, self = ref<Tutorial>()] { return InUse(self.Get(), CodeSession::Tool::Connect) == connect; },
                      [button, hand] {
                        // A mirrored tap just beside the button, which turns upright where the button sits at the top.
                        return TapHint(hand, button.Get());
                      });
}

void Tutorial::DeleteButtonStep(bool erase) {
  scenario()->AddStep(InsideFilter(parts.deleteButton), {}, {},
                      [erase, self = ref<Tutorial>()] { return InUse(self.Get(), CodeSession::Tool::Eraser) == erase; }, {},
                      PulseOf(parts.deleteButton));
}

void Tutorial::WaitForStop() {
  scenario()->AddStep({}, {}, {}, [self = ref<Tutorial>()] {
    WorkspaceCode* w = self ? self->workspace() : nullptr;
    return !w || !w->Running();
  });
}

void Tutorial::ShowFromTo(Object a, Object b, Scenario::Action start, Scenario::Action end, Scenario::Predicate predicate) {
  Shared ga = std::make_shared<Ref<GameObject>>(), gb = std::make_shared<Ref<GameObject>>();
  scenario()->AddStep(
      [ga](GameObject* hit, engine::PointerEventData& e) {
        if (!InsideOf(ga->Get(), hit)) return false;
        e.eligibleForClick = false;  // the gesture is a drag: a press there never clicks
        return true;
      },
      [ga, gb, a, b, start] {
        *ga = a ? Ref<GameObject>(a()) : Ref<GameObject>();
        *gb = b ? Ref<GameObject>(b()) : Ref<GameObject>();
        if (start) start();
      },
      end, predicate,
      [ga, gb] { return std::vector<Hand>{Hand::Place(ga->Get()), Hand::Press(), Hand::Move(gb->Get(), 1), Hand::Release()}; });
}

void Tutorial::ShowFromToTarget(Object a, engine::Vector2 position, Scenario::Action start, Scenario::Action end,
                                Scenario::Predicate predicate) {
  const Ref<GameObject> target = parts.targetGraphic;
  if (GameObject* t = target.Get()) t->transform().SetLocalPosition({position.x, position.y, 0});
  ShowFromTo(
      a, [target] { return target.Get(); },
      [target, start] {
        if (GameObject* t = target.Get()) t->SetActive(true);
        if (start) start();
      },
      [target, end] {
        if (GameObject* t = target.Get()) t->SetActive(false);
        if (end) end();
      },
      predicate);
}

std::vector<Hand> Tutorial::TapHint(const Ref<GameObject>& hand, GameObject* target) { return TapHand(hand, target, {16, 16, 0}, {1, -1, 0}); }

void Tutorial::ShowTap(Object go, Scenario::Predicate predicate, engine::Vector3 offset, engine::Vector3 scale) {
  Shared g = std::make_shared<Ref<GameObject>>();
  scenario()->AddStep(
      [g](GameObject* hit, engine::PointerEventData&) { return InsideOf(g->Get(), hit); },
      [g, go] { *g = go ? Ref<GameObject>(go()) : Ref<GameObject>(); }, {}, predicate,
      [g, offset, scale, hand = scenario()->animators[0].hand] { return TapHand(hand, g->Get(), offset, scale); },
      [g] { return std::vector<GameObject*>{g->Get()}; });
}

bool Tutorial::ConnectStatesAdmits(const std::vector<State*>& s, const GameObject* hit) {
  Transition* drawing = TransitionCreator::InHand(s.empty() ? hit : ObjectOf(s.front()));
  if (!drawing) {
    for (State* state : s)
      if (InsideOf(ObjectOf(state), hit)) return true;
    return false;
  }
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (drawing->from() == s[i]) return InsideOf(ObjectOf(s[i + 1]), hit);
  return false;
}

bool Tutorial::AllConnected(const std::vector<State*>& s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (!ArrowExists(s[i], s[i + 1])) return false;
  return true;
}

void Tutorial::ConnectStates(States states) {
  // Read once when the step begins; handles so that a state that goes is no longer matched.
  auto s = std::make_shared<std::vector<Ref<State>>>();
  auto live = [s] {
    std::vector<State*> out;
    for (const Ref<State>& r : *s) out.push_back(r.Get());
    return out;
  };
  scenario()->AddStep([live](GameObject* hit, engine::PointerEventData&) { return ConnectStatesAdmits(live(), hit); },
                      [s, states] {
                        s->clear();
                        if (states)
                          for (State* state : states()) s->emplace_back(state);
                      },
                      {}, [live] { return AllConnected(live()); },
                      [live] {
                        std::vector<State*> all = live();
                        if (all.empty()) return std::vector<Hand>{};
                        std::vector<Hand> hand{Hand::Place(ObjectOf(all[0])), Hand::Press()};
                        for (std::size_t i = 1; i < all.size(); ++i) hand.push_back(Hand::Move(ObjectOf(all[i]), 1));
                        hand.push_back(Hand::Release());
                        return hand;
                      });
}

void Tutorial::ArrowStep(StateOf from, StateOf to) {
  Shared a = std::make_shared<Ref<GameObject>>(), b = std::make_shared<Ref<GameObject>>();
  auto toState = std::make_shared<Ref<State>>();
  scenario()->AddStep(
      [a, b](GameObject* hit, engine::PointerEventData&) {
        // The end is admitted only while an arrow from the start is being drawn.
        const Transition* drawing = TransitionCreator::InHand(a->Get());
        if (!drawing) return InsideOf(a->Get(), hit);
        return drawing->from() && ObjectOf(drawing->from()) == a->Get() && InsideOf(b->Get(), hit);
      },
      [a, b, toState, from, to] {
        State* f = from();
        State* t = to();
        *a = Ref<GameObject>(ObjectOf(f));
        *b = Ref<GameObject>(ObjectOf(t));
        *toState = t;
      },
      {},
      [toState] {
        State* t = toState->Get();
        return t && !t->ins().empty();
      },
      [a, b] { return std::vector<Hand>{Hand::Place(a->Get()), Hand::Press(), Hand::Move(b->Get(), 1), Hand::Release()}; });
}

void Tutorial::MoveStartStep(StateOf state) {
  Shared pointer = std::make_shared<Ref<GameObject>>();
  Shared goal = std::make_shared<Ref<GameObject>>();
  scenario()->AddStep(
      [pointer, goal](GameObject* hit, engine::PointerEventData& e) {
        if (InsideOf(pointer->Get(), hit)) return true;
        // The marker's drop reads the hit under the finger: while it is dragged, the state it
        // goes to counts as well.
        return e.pointerDrag.Get() && e.pointerDrag.Get() == pointer->Get() && InsideOf(goal->Get(), hit);
      },
      [pointer, goal, state] {
        State* to = state ? state() : nullptr;
        *pointer = Ref<GameObject>(ObjectOf(ProgramPointer::Find(ObjectOf(to))));
        *goal = Ref<GameObject>(ObjectOf(to));
      },
      {},
      [state] {
        State* s = state ? state() : nullptr;
        return !engine::UiInput::PrimaryHeld() && s && s->gameObject()->GetComponentInChildren<ProgramPointer>() != nullptr;
      },
      [pointer, state] {
        State* s = state ? state() : nullptr;
        return std::vector<Hand>{Hand::Place(pointer->Get()), Hand::Press(), Hand::Move(ObjectOf(s), 1), Hand::Release()};
      });
}

void Tutorial::ProgressStep() {
  TutorialProgressBar* bar = progressBar();
  if (bar) bar->IncreaseTotal();
  scenario()->AddStep([b = Ref<TutorialProgressBar>(bar)] {
    if (auto* p = b.Get()) p->IncreaseCurrent();
  });
}

void Tutorial::ProgressResetStep() {
  TutorialProgressBar* bar = progressBar();
  if (bar) bar->Push();
  scenario()->AddStep([b = Ref<TutorialProgressBar>(bar)] {
    if (auto* p = b.Get()) p->Pop();
  });
}

void Tutorial::CreatePlaceholderStep(float size, engine::Color color, engine::Vector2 position, std::function<void(GameObject*)> go) {
  scenario()->AddStep([self = ref<Tutorial>(), size, color, position, go] {
    if (Tutorial* t = self.Get()) {
      GameObject* made = t->CreatePlaceholder(size, color, position);
      if (go) go(made);
    }
  });
}

void Tutorial::CreateTransitionStep(StateOf from, StateOf to, std::function<void(GameObject*)> transition) {
  CreateTransitionStep(Object([from] { return ObjectOf(from ? from() : nullptr); }), Object([to] { return ObjectOf(to ? to() : nullptr); }),
                       std::move(transition));
}

void Tutorial::CreateTransitionStep(Object from, Object to, std::function<void(GameObject*)> transition) {
  scenario()->AddStep([self = ref<Tutorial>(), from, to, transition] {
    Tutorial* t = self.Get();
    if (!t) return;
    GameObject* arrow = t->CreateGuideArrow(from ? from() : nullptr, to ? to() : nullptr);
    if (transition) transition(arrow);
  });
}

void Tutorial::DeleteTransitionStep(StateOf from, StateOf to, Object transition) {
  scenario()->AddStep([from, to, transition] {
    if (!ArrowExists(from ? from() : nullptr, to ? to() : nullptr)) return;
    if (transition) engine::Destroy(transition());
  });
}

void Tutorial::EnableContainers(bool enable, const ActionContainer* except) {
  for (ActionContainer* c : engine::Scene::FindObjectsOfType<ActionContainer>(true))
    if (c != except) c->SetEnabled(enable);
}

GameObject* Tutorial::CreatePlaceholder(float size, engine::Color color, engine::Vector2 position) {
  engine::RectTransform* parent = content();
  if (!parts.placeholderTemplate || !parent) return nullptr;
  GameObject* copy = engine::Instantiate(parts.placeholderTemplate, parent->gameObject());
  // A mark on the floor: the state put onto it is drawn above it, not hidden under it (placeholders
  // keep the order they were made in, below the program's states).
  if (GameObject* states = parent->gameObject()->Find("States"); states && states->siblingIndex() < copy->siblingIndex())
    copy->SetSiblingIndex(states->siblingIndex());
  if (auto* r = copy->rectTransform<engine::RectTransform>()) r->SetSizeDelta({size, size});
  copy->transform().SetLocalPosition({position.x, position.y, 0});
  if (auto* g = copy->GetComponent<engine::Graphic>()) {
    g->SetColor(color);
    g->raycastTarget = false;  // a drag that starts on it pans the program as on the empty background
  }
  if (CodeSession* session = CodeSession::Of(copy)) session->marks().Join(*copy);
  return copy;
}

GameObject* Tutorial::CreateGuideArrow(State* a, State* b) { return CreateGuideArrow(ObjectOf(a), ObjectOf(b)); }

GameObject* Tutorial::CreateGuideArrow(GameObject* a, GameObject* b) {
  engine::RectTransform* parent = content();
  auto* ra = a ? a->rectTransform<engine::RectTransform>() : nullptr;
  auto* rb = b ? b->rectTransform<engine::RectTransform>() : nullptr;
  if (!parts.guideArrowTemplate || !parent || !ra || !rb) return nullptr;
  GameObject* copy = engine::Instantiate(parts.guideArrowTemplate, parent->gameObject());
  auto* arrow = copy->rectTransform<engine::RectTransform>();
  const engine::Vector3 d = rb->localPosition() - ra->localPosition();
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const float halfA = ra->rect().width * 0.5f, halfB = rb->rect().width * 0.5f;
  copy->transform().SetPosition(ra->position());
  copy->transform().SetLocalEulerZ(std::atan2(d.y, d.x) * 57.29578f);
  copy->transform().SetLocalPosition(copy->transform().localPosition() + copy->transform().localRotation() * engine::Vector3{halfA + 32, 0, 0});
  if (arrow) arrow->SetSizeDelta({length - halfA - halfB - 64, arrow->sizeDelta().y});
  return copy;
}
