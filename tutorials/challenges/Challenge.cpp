#include "tutorials/challenges/Challenge.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "statemachine/editor/CodeExit.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/ProgramLoader.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/Trigger.h"
#include "ui/notifications/Notification.h"

namespace challenges {
namespace {

// Every state tile and arrow that shows, loops and their members included.
std::vector<State*> VisibleStates() { return engine::Scene::FindObjectsOfType<State>(); }
std::vector<Transition*> VisibleArrows() { return engine::Scene::FindObjectsOfType<Transition>(); }

int IdOf(const State* state) {
  const StatePlugin* plugin = state->GetInPlugin();
  return plugin ? plugin->Id() : 0;
}

// The parameter holders of a state's tiles in container order (a loop has no tiles of its own).
std::vector<const DataHolder*> Holders(const State* state) {
  std::vector<const DataHolder*> out;
  if (const auto* container = state->GetComponent<ActionContainer>())
    for (const ::Action* tile : container->Actions())
      if (const auto* holder = tile->GetComponent<DataHolder>()) out.push_back(holder);
  return out;
}

// Two arrows fit when neither has triggers, or both have and their first triggers are of one
// kind; further triggers are not compared.
bool Fits(const Transition& reference, const Transition& child) {
  const auto a = reference.Triggers();
  const auto b = child.Triggers();
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  return a.front()->type == b.front()->type;
}

}  // namespace

std::string Challenge::PathForSolution(int index) { return SolutionPath(index); }

std::string Challenge::PathForChallenge(int index) {
  return engine::Storage::ShippedFile("Challenges/Challenge" + std::to_string(index) + ".xml");
}

bool Challenge::Solved(int index) { return index >= 0 && engine::Storage::Exists(PathForSolution(index)); }

void Challenge::Load(const std::string& path, StateContainer& workspace, const std::function<void(State* start)>& action) {
  std::optional<std::string> text = engine::Storage::ReadText(path);
  if (!text) {
    engine::Log::Warning("No program at " + path);
    return;
  }
  State* start = nullptr;
  // A file that is no program builds nothing; the caller goes on with what it has.
  if (std::optional<ProjectCodeXml> record = ProjectCode::Read(*text)) {
    start = ProgramLoader::Load(*record, workspace, nullptr).start.Get();
  } else {
    engine::Log::Warning("The program at " + path + " could not be read");
  }
  if (action) action(start);
}

State* Challenge::VisibleStart() const {
  ProgramPointer* pointer = ProgramPointer::Find(gameObject());
  ProgramStep* step = pointer ? pointer->current() : nullptr;
  return step ? step->state() : nullptr;
}

bool Challenge::Begin(StateContainer& workspace, WorkspaceCode* code) {
  State* reference = nullptr;
  bool read = false;
  Load(PathForChallenge(def_.challengeIndex), workspace, [&](State* start) {
    read = true;
    reference = start;
  });
  if (!read || !reference) {
    engine::Log::Warning("Challenge " + std::to_string(def_.challengeIndex) + " has no reference program: nothing to preview or compare");
    if (auto* banners = NotificationManager::Instance()) banners->Notify(kit::Text::Key("challenge.reference_missing"), 4, true, {}, {});
    for (State* s : VisibleStates()) engine::Destroy(s->gameObject());  // whatever a broken file built
    return false;
  }
  // Everything that shows now is the reference: the workspace held nothing before.
  Capture(reference);
  // The child's program gets a start marker of its own (the reference's is hidden with it).
  if (def_.challengeIndex > 0)
    Load(PathForSolution(def_.challengeIndex - 1), workspace, [code](State* start) {
      if (code) code->SetStartState(start);
    });
  return true;
}

void Challenge::Capture(State* start) {
  ProgramStep* step = start ? start->GetComponent<ProgramStep>() : nullptr;
  if (ProgramPointer* pointer = step ? ProgramPointer::Find(step->gameObject()) : nullptr) pointer->SetStartStep(step);
  solution_.clear();
  transitions_.clear();
  for (State* s : VisibleStates()) solution_.emplace_back(s);
  for (Transition* t : VisibleArrows()) transitions_.emplace_back(t);
  start_ = engine::Ref<State>(start);
  ShowReference(false);
}

void Challenge::ShowReference(bool shown) {
  for (const auto& s : solution_)
    if (State* state = s.Get()) state->gameObject()->SetActive(shown);
  for (const auto& t : transitions_)
    if (Transition* arrow = t.Get()) arrow->gameObject()->SetActive(shown);
}

void Challenge::Run(WorkspaceCode& code) {
  State* start = start_.Get();
  if (!start) return;
  std::vector<engine::GameObject*> child;
  for (State* s : VisibleStates()) child.push_back(s->gameObject());
  for (Transition* t : VisibleArrows()) child.push_back(t->gameObject());
  for (engine::GameObject* o : child) o->SetActive(false);
  ShowReference(true);
  // Compiled while only the reference shows, started at its own marker, the only one that shows.
  code.BuildAndRun();
  for (engine::GameObject* o : child) o->SetActive(true);
  ShowReference(false);
}

void Challenge::Stop(WorkspaceCode& code) {
  StateMachine::StateMachine& machine = code.stateMachine();
  machine.port().SetRunCommand(0);
  machine.Stop();
}

bool Challenge::CompareSolution() {
  translation_.clear();
  mark_.clear();
  State* reference = start_.Get();
  State* child = VisibleStart();
  if (!reference || !child) return false;
  return CompareSolutionDFS(reference, child);
}

bool Challenge::CompareSolutionDFS(State* sstate, State* ustate) {
  const int id = IdOf(sstate);
  // One of the child's states stands for one reference state; several may stand for the same.
  if (auto [it, added] = translation_.try_emplace(ustate, id); !added && it->second != id) return false;
  if (!mark_.insert(sstate).second) return true;  // each reference state is expanded once

  const auto childHolders = Holders(ustate);
  for (const DataHolder* wanted : Holders(sstate)) {
    bool found = false;
    for (const DataHolder* candidate : childHolders) found = found || wanted->Equals(candidate);
    if (!found) return false;
  }

  const auto childArrows = ustate->outs();
  for (Transition* t : sstate->outs()) {
    Transition* match = nullptr;
    for (Transition* u : childArrows)
      if (Fits(*t, *u)) {
        match = u;
        break;
      }
    if (!match || !t->to() || !match->to()) return false;
    if (!CompareSolutionDFS(t->to(), match->to())) return false;  // no other arrow is tried
  }
  return true;
}

}  // namespace challenges
