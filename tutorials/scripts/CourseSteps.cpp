// The course's editing builders: dock categories, tiles made from a dock item onto a placeholder or
// into a state, their free-choice variants with the module rule, the content glide, the pinch-zoom
// switch and the connect step in any order.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInput.h"
#include "link/Module.h"
#include "link/ModuleRequirement.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/ActionTile.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/editor/WorkspacePan.h"
#include "tutorials/scripts/ScriptFinders.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "tutorials/tours/TourFraming.h"
#include "ui/drag/Draggable.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/popups/Popup.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "ui/workspace/WorkspaceScroller.h"

using engine::GameObject;
using engine::Ref;
using Hand = Scenario::HandAnimation;
namespace find = tutorials::find;

namespace {

constexpr double kGlideSeconds = 0.2;
constexpr int kDockParts = 4;  // the categories and item groups the free choice offers

bool Held() { return engine::UiInput::PrimaryHeld(); }

::Action* TileOf(GameObject* g) { return g && !g->IsDestroying() ? g->GetComponentInChildren<::Action>() : nullptr; }

// The object moves in its parent so that it comes to lie where `to` lies (0.2 s, quadratic).
void GlideOnto(GameObject* object, const GameObject* to) {
  if (!object || !to || !object->parent()) return;
  engine::Vector3 local = object->parent()->transform().InverseTransformPoint(to->transform().position());
  local.z = object->transform().localPosition().z;
  engine::Tweens::MoveLocal(object, local, {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
}

bool InsideAny(const std::vector<Ref<GameObject>>& list, const GameObject* hit) {
  return std::any_of(list.begin(), list.end(), [hit](const Ref<GameObject>& r) { return InsideOf(r.Get(), hit); });
}

// A tile the child chose earlier takes a tap but is not dragged. Only its own drag is dropped: a
// tile carried in from the dock keeps its drag while the finger passes over it (the event system
// would otherwise never end that drag, and the tile would hang under a lifted finger).
void NoDragOf(const GameObject* allowed, engine::PointerEventData& e) {
  if (InsideOf(allowed, e.pointerDrag.Get())) e.pointerDrag = nullptr;
}

bool InPopup(const GameObject* hit) { return hit && hit->GetComponentInParent<Popup>() != nullptr; }

// The dock's category buttons and item groups 0 to 3.
bool InDockParts(const GameObject* hit) {
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  if (!dock) return false;
  const DockView& v = dock->view();
  for (int i = 0; i < kDockParts; ++i) {
    if (i < static_cast<int>(v.categories.size()))
      if (auto* c = v.categories[static_cast<std::size_t>(i)].Get(); c && InsideOf(c->gameObject(), hit)) return true;
    if (i < static_cast<int>(v.groups.size()))
      if (auto* g = v.groups[static_cast<std::size_t>(i)].Get(); g && InsideOf(g->gameObject(), hit)) return true;
  }
  return false;
}

int TilesInStates() {
  int n = 0;
  for (::Action* a : engine::Scene::FindObjectsOfType<::Action>()) n += !a->gameObject()->IsDestroying() && find::StateHolding(a) != nullptr;
  return n;
}

// While the child drags from a dock item, the item makes its tile at once, and neither its list
// nor its own animation moves.
struct DockItemHold {
  Ref<ObjectCreator> item;
  bool vertical = false;
  Ref<engine::ScrollRect> scroll;
  bool scrollEnabled = true;

  void Take(ObjectCreator* c) {
    item = c;
    if (!c) return;
    vertical = c->verticalDragEvent;
    c->verticalDragEvent = false;
    if (auto* s = c->gameObject()->GetComponentInParent<engine::ScrollRect>()) {
      scroll = s;
      scrollEnabled = s->enabled();
      s->SetEnabled(false);
    }
  }
  void Restore() {
    if (ObjectCreator* c = item.Get()) c->verticalDragEvent = vertical;
    if (engine::ScrollRect* s = scroll.Get()) s->SetEnabled(scrollEnabled);
    scroll = {};
  }
};

// A free choice has no hand: its place, the placeholders still waiting and the states the child
// made so far are still kept in view, clear of the dock's open drawer and of the tutorial's bar.
void KeepInView(const TutorialOnboarding2* course, GameObject* place, const std::vector<Ref<GameObject>>& allowed) {
  TourFraming* framing = course ? course->GetComponent<TourFraming>() : nullptr;
  if (!framing) return;
  std::vector<GameObject*> subject{place};
  for (GameObject* p : framing->WaitingPlaceholders()) subject.push_back(p);
  for (const Ref<GameObject>& a : allowed)
    if (State* s = find::StateHolding(TileOf(a.Get()))) subject.push_back(s->gameObject());
  framing->SetSubject(subject, true);
  framing->Frame();
}

void SetContainers(::Action* tile, std::optional<std::vector<Ref<ActionContainer>>> containers) {
  if (auto* t = tile ? tile->GetComponent<ActionTile>() : nullptr) t->predefinedContainers = std::move(containers);
}

}  // namespace

GameObject* TutorialOnboarding2::DockCategory(int index) const {
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  if (!dock || index < 0 || index >= static_cast<int>(dock->view().categories.size())) return nullptr;
  auto* g = dock->view().categories[static_cast<std::size_t>(index)].Get();
  return g ? g->gameObject() : nullptr;
}

void TutorialOnboarding2::ShowCategory(int index) {
  const auto self = ref<TutorialOnboarding2>();
  ShowTap([self, index] { return self ? self->DockCategory(index) : nullptr; },
          [index] {
            const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
            return dock && dock->SelectedCategory() == index;
          },
          {16, 16, 0}, {1, -1, 0});
  scenario()->AddDelayStep(0.5);
}

void TutorialOnboarding2::CreateAction(Ref<ObjectCreator> item, Object placeholder, TileAndState result) {
  struct Run {
    DockItemHold hold;
    int before = 0;
    std::vector<Ref<::Action>> tilesBefore;
    Ref<GameObject> placeholder;
  };
  auto run = std::make_shared<Run>();
  const auto itemObject = [item] { return item ? item->gameObject() : nullptr; };
  scenario()->AddStep(
      [itemObject](GameObject* hit, engine::PointerEventData&) { return InsideOf(itemObject(), hit); },
      [run, item, placeholder] {
        run->hold.Take(item.Get());
        run->before = TilesInStates();
        run->tilesBefore.clear();
        for (::Action* a : engine::Scene::FindObjectsOfType<::Action>()) run->tilesBefore.emplace_back(a);
        run->placeholder = placeholder ? Ref<GameObject>(placeholder()) : Ref<GameObject>();
      },
      [run, item, result] {
        run->hold.Restore();
        ObjectCreator* c = item.Get();
        ::Action* tile = TileOf(c ? c->LastCreated() : nullptr);
        if (!tile) {
          // The item's tile went meanwhile (or another one was dropped): the newest tile in a state.
          for (::Action* a : engine::Scene::FindObjectsOfType<::Action>()) {
            const bool old = std::any_of(run->tilesBefore.begin(), run->tilesBefore.end(), [a](const Ref<::Action>& r) { return r.Get() == a; });
            if (!old && !a->gameObject()->IsDestroying() && find::StateHolding(a)) tile = a;
          }
        }
        State* state = find::StateHolding(tile);
        if (state) GlideOnto(state->gameObject(), run->placeholder.Get());
        else engine::Log::Warning("Onboarding course: the new tile is in no state; nothing glides onto the placeholder");
        if (GameObject* p = run->placeholder.Get()) engine::Destroy(p);
        if (result) result(tile, state);
      },
      // Only once the finger is up: on its way a dragged tile joins the states it passes for a
      // preview, and the state it shows then is not the one it lands in.
      [run] { return !Held() && TilesInStates() > run->before; },
      [itemObject, run] {
        return std::vector<Hand>{Hand::Place(itemObject()), Hand::Press(), Hand::Move(run->placeholder.Get(), 1), Hand::Release()};
      });
}

void TutorialOnboarding2::CreateAction(Ref<ObjectCreator> item, StateOf target, TileOnly result) {
  struct Run {
    DockItemHold hold;
    Ref<GameObject> tile;
    Ref<State> target;
  };
  auto run = std::make_shared<Run>();
  const auto itemObject = [item] { return item ? item->gameObject() : nullptr; };
  scenario()->AddStep(
      [run, itemObject](GameObject* hit, engine::PointerEventData&) {
        GameObject* tile = run->tile.Get();
        return tile ? InsideOf(tile, hit) : InsideOf(itemObject(), hit);
      },
      [run, item, target] {
        run->hold.Take(item.Get());
        if (ObjectCreator* c = item.Get()) c->SetLastCreated(nullptr);
        run->tile = {};
        run->target = target ? target() : nullptr;
      },
      [run, result] {
        run->hold.Restore();
        if (result) result(TileOf(run->tile.Get()));
      },
      [run, item] {
        if (!run->tile.Get())
          if (ObjectCreator* c = item.Get(); c && c->LastCreated()) run->tile = c->LastCreated()->ref();
        ::Action* tile = TileOf(run->tile.Get());
        return tile && !Held() && run->target.Get() && find::StateHolding(tile) == run->target.Get();
      },
      [run, itemObject] {
        GameObject* from = run->tile.Get() ? run->tile.Get() : itemObject();
        State* to = run->target.Get();
        return std::vector<Hand>{Hand::Place(from), Hand::Press(), Hand::Move(to ? to->gameObject() : nullptr, 1), Hand::Release()};
      });
}

// What a free-choice step holds while it runs: the objects it admits, the tiles it locked and the
// new tile once it is found.
struct TutorialOnboarding2::FreeChoice {
  std::vector<Ref<GameObject>> allowed;
  std::vector<Ref<::Action>> before;
  Ref<::Action> tile;
  Ref<GameObject> placeholder;
  Ref<State> target;

  void Lock(Objects allowedOf) {
    allowed.clear();
    if (allowedOf)
      for (GameObject* g : allowedOf()) allowed.emplace_back(g);
    before.clear();
    tile = {};
    for (::Action* a : engine::Scene::FindObjectsOfType<::Action>()) {
      before.emplace_back(a);
      if (auto* d = a->GetComponent<Draggable>()) d->SetEnabled(false);
    }
  }
  void Unlock() {
    for (const Ref<::Action>& r : before)
      if (::Action* a = r.Get())
        if (auto* d = a->GetComponent<Draggable>()) d->SetEnabled(true);
  }
  bool Known() const {
    const ::Action* t = tile.Get();
    return t && !t->gameObject()->IsDestroying();
  }
  // Looks for the first tile that was not there when the step began and hands it to `found`; a
  // new tile that went is forgotten, so the next one counts.
  void Search(const std::function<void(::Action*)>& found) {
    tile = {};
    for (::Action* a : engine::Scene::FindObjectsOfType<::Action>()) {
      if (a->gameObject()->IsDestroying()) continue;
      const bool old = std::any_of(before.begin(), before.end(), [a](const Ref<::Action>& r) { return r.Get() == a; });
      if (!old) {
        tile = a;
        found(a);
        return;
      }
    }
  }
  // The touch rule's common tail: pop-ups, then the new tile, then the dock.
  bool AdmitsRest(GameObject* hit) const {
    if (InPopup(hit)) return true;
    if (Known()) return InsideOf(tile.Get()->gameObject(), hit);
    return InDockParts(hit);
  }
};

void TutorialOnboarding2::CreateActionAny(Objects allowed, Object placeholder, TileAndState result) {
  auto run = std::make_shared<FreeChoice>();
  scenario()->AddStep(
      [run](GameObject* hit, engine::PointerEventData& e) {
        for (const Ref<GameObject>& a : run->allowed)
          if (InsideOf(a.Get(), hit)) {
            NoDragOf(a.Get(), e);
            return true;
          }
        return run->AdmitsRest(hit);
      },
      [run, allowed, placeholder, self = ref<TutorialOnboarding2>()] {
        run->Lock(allowed);
        run->placeholder = placeholder ? Ref<GameObject>(placeholder()) : Ref<GameObject>();
        KeepInView(self.Get(), run->placeholder.Get(), run->allowed);
      },
      [run, result] {
        run->Unlock();
        ::Action* tile = run->tile.Get();
        State* state = find::StateHolding(tile);
        if (state) GlideOnto(state->gameObject(), run->placeholder.Get());
        SetContainers(tile, std::nullopt);
        if (result) result(tile, state);
      },
      [run] {
        if (!run->Known()) {
          // An empty list: it joins no existing state and becomes one of its own.
          run->Search([](::Action* t) { SetContainers(t, std::vector<Ref<ActionContainer>>{}); });
          return false;  // found in this frame at the earliest: the step goes on
        }
        State* s = find::StateHolding(run->tile.Get());
        const auto* body = s ? s->GetComponent<ActionContainer>() : nullptr;
        return body && body->Count() == 1;
      });
}

void TutorialOnboarding2::CreateActionAny(Objects allowed, StateOf target, TileOnly result) {
  auto run = std::make_shared<FreeChoice>();
  scenario()->AddStep(
      [run](GameObject* hit, engine::PointerEventData&) {
        if (InsideAny(run->allowed, hit)) return true;
        if (const auto* item = hit ? hit->GetComponentInParent<ObjectCreator>() : nullptr; item && !Allow(run->target.Get(), item)) return false;
        return run->AdmitsRest(hit);
      },
      [run, allowed, target, self = ref<TutorialOnboarding2>()] {
        run->Lock(allowed);
        run->target = target ? target() : nullptr;
        KeepInView(self.Get(), run->target.Get() ? run->target.Get()->gameObject() : nullptr, run->allowed);
      },
      [run, result] {
        run->Unlock();
        ::Action* tile = run->tile.Get();
        SetContainers(tile, std::nullopt);
        if (result) result(tile);
      },
      [run] {
        if (!run->Known()) {
          // It can only join the target state.
          run->Search([run](::Action* t) {
            State* s = run->target.Get();
            auto* body = s ? s->GetComponent<ActionContainer>() : nullptr;
            SetContainers(t, std::vector<Ref<ActionContainer>>{Ref<ActionContainer>(body)});
          });
          return false;
        }
        return !Held() && run->target.Get() && find::StateHolding(run->tile.Get()) == run->target.Get();
      });
}

bool TutorialOnboarding2::Allow(const State* state, const ObjectCreator* item) {
  if (!item || !state) return true;
  const auto* container = state->GetComponent<ActionContainer>();
  if (!container) return true;
  // The item's own module data stands for its ModuleVisible.
  std::uint64_t mask = item->requirement;
  if (mask == 0 && item->moduleType != ModuleType::None) mask = Module::BitmaskForType(item->moduleType, item->elementIndex);
  if (mask != 0) {
    if (mask & container->Modules()) return false;
    return !state->ContainsRequirement(mask);
  }
  // Without a module: one tile per kind and per tag. The template is looked at on an inactive copy.
  if (!item->templ) return true;
  GameObject* scratch = GameObject::Create("AllowProbe");
  scratch->SetActive(false);
  GameObject* copy = engine::Instantiate(item->templ, scratch);
  const ::Action* tile = copy ? copy->GetComponentInChildren<::Action>(true) : nullptr;
  const auto* requirement = copy ? copy->GetComponentInChildren<ModuleRequirement>(true) : nullptr;
  bool allowed = true;
  if (tile && container->ContainsType(tile->type)) allowed = false;
  if (requirement && !requirement->tag.empty() && container->ContainsTag(requirement->tag)) allowed = false;
  engine::Destroy(scratch);
  return allowed;
}

void TutorialOnboarding2::CenterContentStep(engine::Vector3 target) {
  const auto self = ref<TutorialOnboarding2>();
  scenario()->AddDelayStep(kGlideSeconds, {}, [self, target] {
    engine::RectTransform* c = self ? self->content() : nullptr;
    if (!c) return;
    const engine::Vector3 to{self->viewOrigin_.x - target.x, self->viewOrigin_.y - target.y, c->localPosition().z - target.z};
    engine::Tweens::MoveLocal(c->gameObject(), to, {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
  });
}

void TutorialOnboarding2::EnableBackground(bool enable) {
  scenario()->AddStep([enable] {
    if (auto* scaler = engine::Scene::FindObjectOfType<workspace::WorkspaceScaler>()) scaler->SetEnabled(enable);
    // The state-machine editor pans with its own one-finger handler in place of a scroller.
    if (auto* scroller = engine::Scene::FindObjectOfType<workspace::WorkspaceScroller>()) scroller->SetEnabled(enable);
    else if (auto* pan = engine::Scene::FindObjectOfType<WorkspacePan>()) pan->SetEnabled(enable);
  });
}

int TutorialOnboarding2::JoinedPairs(const std::vector<State*>& s) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) n += find::Arrow(s[i], s[i + 1]) != nullptr;
  return n;
}

bool TutorialOnboarding2::ConnectAnyAdmits(const std::vector<State*>& states, const std::vector<GameObject*>& allowed,
                                           const GameObject* connect, GameObject* hit, engine::PointerEventData& e) {
  if (InPopup(hit) || InsideOf(connect, hit)) return true;
  const CodeSession* session = CodeSession::Of(connect);
  if (session && session->tool() == CodeSession::Tool::Connect) return ConnectStatesAdmits(states, hit);
  for (GameObject* a : allowed)
    if (InsideOf(a, hit)) {
      NoDragOf(a, e);
      return true;
    }
  return false;
}

void TutorialOnboarding2::ConnectStatesAny(Objects allowed, States states, int number) {
  struct Run {
    std::vector<Ref<State>> states;
    std::vector<Ref<GameObject>> allowed;
    std::vector<State*> Live() const {
      std::vector<State*> out;
      for (const Ref<State>& r : states) out.push_back(r.Get());
      return out;
    }
  };
  auto run = std::make_shared<Run>();
  const Ref<GameObject> connect = parts.connectButton;
  scenario()->AddStep(
      [run, connect](GameObject* hit, engine::PointerEventData& e) {
        std::vector<GameObject*> allowedNow;
        for (const Ref<GameObject>& r : run->allowed) allowedNow.push_back(r.Get());
        return ConnectAnyAdmits(run->Live(), allowedNow, connect.Get(), hit, e);
      },
      [run, allowed, states, self = ref<TutorialOnboarding2>()] {
        run->states.clear();
        run->allowed.clear();
        if (states)
          for (State* s : states()) run->states.emplace_back(s);
        if (allowed)
          for (GameObject* g : allowed()) run->allowed.emplace_back(g);
        if (auto* framing = self ? self->GetComponent<TourFraming>() : nullptr) {
          std::vector<GameObject*> subject;
          for (State* s : run->Live())
            if (s) subject.push_back(s->gameObject());
          framing->SetSubject(subject, false);
          framing->Frame();
        }
      },
      {}, [run, number] { return JoinedPairs(run->Live()) >= number; });
}

void TutorialOnboarding2::Kill() { engine::Destroy(gameObject()); }

void TutorialOnboarding2::NewProject() {
  if (WorkspaceCode* w = workspace()) w->JustExit();
}
