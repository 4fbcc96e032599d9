/*
 * Keeps one scene object per state, node, arrow and trigger of a flow program, plus one for the
 * pointer, all under one container. Refresh first reduces what it was given to a small comparable
 * record and stops if that equals the last one drawn. Otherwise it starts a new pass, and each
 * Draw method gets its object through Make, which finds or creates it by serial and stamps it with
 * the pass. One running counter sets the sibling order across the Draw calls. Objects whose stamp
 * is still old at the end belong to elements that are gone, and they are destroyed.
 */
#include "flow/FlowDrawing.h"

#include <cmath>
#include <string>

#include "engine/core/Numeric.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RetainedGroup.h"
#include "engine/ui/Text.h"
#include "engine/scene/Scene.h"
#include "ui/drawing/PolygonLine.h"
#include "ui/kit/Build.h"

namespace flow {

using engine::GameObject;
using engine::Vector2;

kit::Kind KindOf(ActionKind kind) {
  switch (kind) {
    case ActionKind::PlaySound: return kit::Kind::Sound;
    case ActionKind::Led: case ActionKind::Blink: return kit::Kind::Light;
    case ActionKind::Matrix: case ActionKind::Matrix16Anim: case ActionKind::Text: return kit::Kind::Display;
    case ActionKind::Motor: case ActionKind::Drive: case ActionKind::Turn: case ActionKind::Servo: return kit::Kind::Motion;
    case ActionKind::Wait: return kit::Kind::Time;
    case ActionKind::Notification: return kit::Kind::Control;
  }
  // Any kind that no case names falls through to Control.
  return kit::Kind::Control;
}

kit::Kind KindOf(TriggerKind kind) {
  // Every trigger kind but these two counts as a sensor, so a newly added kind does too unless it
  // is named here.
  return kind == TriggerKind::Timer || kind == TriggerKind::Clock ? kit::Kind::Time : kit::Kind::Sensors;
}

namespace {

// Null when the object's transform is of another type. Place and DrawArrow use the result at once,
// so pass only objects that have a RectTransform.
engine::RectTransform* Rect(GameObject* o) { return dynamic_cast<engine::RectTransform*>(&o->transform()); }

// The marker's drawing key: element serials count up from 1, so this one is never an element's.
constexpr std::uint64_t kMarkerKey = ~std::uint64_t{0};

// A centred square of `size` at `position` of the container.
void Place(GameObject* o, Vector2 position, float size) {
  engine::RectTransform* r = Rect(o);
  // With both anchors on one point the size delta is the size itself, and the position counts from
  // the parent's centre.
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta({size, size});
  r->SetAnchoredPosition(position);
}

engine::Image* Disc(GameObject* parent, const std::string& name, const std::string& sprite, engine::Color colour) {
  engine::Image* image = kit::Picture(parent, {.name = name, .sprite = sprite, .colour = colour, .preserveAspect = false});
  image->raycastTarget = false;
  return image;
}

void Show(GameObject* part, bool on) {
  // Null is expected here: PartOf returns it for a part the element was built without, such as the
  // number of a Drive node.
  if (part) part->SetActive(on);
}

template <class T>
T* ComponentOf(GameObject* part) {
  return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace

GameObject* ArrowLine(GameObject* parent, const std::string& name, engine::Color colour) {
  GameObject* line = kit::Node(parent, name);
  auto* poly = line->AddComponent<PolygonLine>();
  // Neither filled nor closed, so the points draw as an open stroke. There is nothing to see until
  // DrawArrow hands over the points.
  poly->fill = false;
  poly->loop = false;
  poly->thickness = 6;
  poly->SetColor(colour);
  poly->raycastTarget = false;
  return line;
}

void BuildElementGraphic(GameObject* o, engine::Color colour, std::string_view sprite, int index, bool number) {
  // An element mostly just moves (the layout settling, a drag): its picture is drawn once and moved.
  o->AddComponent<engine::RetainedGroup>();
  // The child names given here are the ones PartOf looks up, so a renamed child would silently
  // stop being moved or shown.
  Disc(o, "Disc", "disc", colour);
  engine::Image* icon = Disc(o, "Icon", std::string(sprite), {1, 1, 1, 1});
  Place(icon->gameObject(), {0, 6}, 64);
  if (number) {
    // The index counts from 0 and the label from 1: index 0 reads "1".
    engine::Text* label = kit::Label(o, {.name = "Number", .text = kit::Text::Plain(std::to_string(index + 1)),
                                         .style = kit::TextStyle::Caption, .colour = kit::Palette::OnColour(),
                                         .place = {.anchorMin = {0.3f, 0}, .anchorMax = {0.7f, 0.32f}}});
    label->raycastTarget = false;
  }
  engine::Image* endless = Disc(o, "Endless", "flow_endless", {1, 1, 1, 1});
  Place(endless->gameObject(), {0, -34}, 34);
  // Both marks start hidden; the Draw methods turn them on when they apply.
  endless->gameObject()->SetActive(false);
  engine::Image* erase = Disc(o, "Erase", "cross", kit::Palette::Red());
  Place(erase->gameObject(), {36, 36}, 36);
  erase->gameObject()->SetActive(false);
}

template <class Name>
FlowDrawing::Drawn& FlowDrawing::Make(std::uint64_t key, Name&& name, bool& made) {
  // All kinds of element share this map, so their serials must differ across kinds too. Map
  // entries stay put on insertion, so a reference from an earlier Make survives later ones in the
  // same pass.
  Drawn& d = objects_[key];
  d.pass = pass_;
  made = !d.object;
  // Replacing the whole entry also drops the cached parts and sets marks back to -1, so a node's
  // marks are applied afresh to the new object. The name is built only here, not on each refresh.
  if (made) d = {kit::Node(container_.Get(), name())->ref(), pass_, {}};
  return d;
}

GameObject* FlowDrawing::PartOf(Drawn& d, Part part) {
  // The order must match the Part enum, which indexes this table.
  static constexpr const char* kNames[kParts] = {"Border", "Erase", "Endless", "Number", "Left", "Right", "Head", "Placeholder"};
  if (GameObject* g = d.parts[part].Get()) return g;
  GameObject* o = d.object.Get();
  engine::Transform* t = o ? o->transform().Find(kNames[part]) : nullptr;
  if (!t) return nullptr;
  // Only a found part is remembered; a missing one is searched for again on each call.
  d.parts[part] = t->gameObject()->ref();
  return t->gameObject();
}

GameObject* FlowDrawing::ObjectOf(std::uint64_t element) const {
  // Uses find rather than indexing, which would add an empty entry and change ObjectCount.
  auto it = objects_.find(element);
  return it == objects_.end() ? nullptr : it->second.object.Get();
}

void FlowDrawing::DrawState(const FlowState& s, const FlowHighlight& h, bool erase, int& order) {
  bool made = false;
  Drawn& d = Make(s.serial, [&] { return "State " + std::to_string(s.id); }, made);
  GameObject* o = d.object.Get();
  if (made) {
    Disc(o, "Body", "disc", kit::Palette::Card());
    engine::Image* border = Disc(o, "Border", "flow_ring", kit::Palette::Green());
    border->SetType(engine::ImageType::Filled);
    border->SetFillMethod(engine::FillMethod::Radial360);
    border->SetFillOrigin(2);
    if (s.start) {
      engine::Text* label = kit::Label(o, {.name = "Start", .text = kit::Text::Key("flow.start"), .style = kit::TextStyle::Caption,
                                           .colour = kit::Palette::Green(), .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1.25f}}});
      label->raycastTarget = false;
    }
    engine::Image* mark = Disc(o, "Erase", "cross", kit::Palette::Red());
    // This anchor lies 0.35 of the diameter to the right and 0.35 up, about 0.495 from the centre,
    // so it stays just inside the rim however large the state grows, while the mark keeps its size
    // of 40.
    Rect(mark->gameObject())->SetAnchorMin({0.85f, 0.85f});
    Rect(mark->gameObject())->SetAnchorMax({0.85f, 0.85f});
    Rect(mark->gameObject())->SetSizeDelta({40, 40});
  }
  // An empty circle has radius -1, which would give a size of -2; the floor of 1 makes it 2.
  Place(o, s.position + s.body.centre, 2 * std::max(s.body.radius, 1.0f));
  const bool lit = h.state == s.id;
  Show(PartOf(d, kBorder), lit);
  if (lit)
    if (auto* border = ComponentOf<engine::Image>(PartOf(d, kBorder))) border->SetFillAmount(engine::Clamp01(h.fill));
  Show(PartOf(d, kErase), erase);
  o->transform().SetSiblingIndex(order++);
}

void FlowDrawing::DrawNode(const FlowAction& n, bool erase, bool dragged, int& order) {
  bool made = false;
  const ActionKindInfo& info = Info(n.data->kind);
  Drawn& d = Make(n.serial, [&] { return "Node " + std::string(info.type) + " " + std::to_string(n.data->index); }, made);
  GameObject* o = d.object.Get();
  // Drive and turn move every drive motor of the motor setup: no one module's number to show.
  const bool numbered = n.data->kind != ActionKind::Drive && n.data->kind != ActionKind::Turn;
  if (made) BuildElementGraphic(o, kit::KindColour(KindOf(n.data->kind)), info.sprite, n.data->index, numbered);
  // Inside a state the node follows the state, with `shown` as its offset; a dragged or stateless
  // node stands at its own position.
  const Vector2 at = n.state && !dragged ? n.state->position + n.shown : n.position;
  Place(o, at, FlowProgram::kNodeSize);
  const bool endless = n.data->Endless();
  // One bit per mark: an endless, numbered node in erase mode gives 2 + 4 + 8 = 14. The initial -1
  // equals no such sum, so the first draw always applies them.
  if (const int marks = (dragged ? 1 : 0) | (endless ? 2 : 0) | (erase ? 4 : 0) | (numbered ? 8 : 0); marks != d.marks) {
    d.marks = marks;
    o->transform().SetLocalScale(dragged ? engine::Vector3{1.1f, 1.1f, 1} : engine::Vector3{1, 1, 1});
    // The endless mark and the module number share the foot of the disc side by side.
    GameObject* mark = PartOf(d, kEndless);
    Show(mark, endless);
    // Beside a number the mark spans -29 to -3, clear of the label, which then starts at the
    // disc's centre.
    if (mark) Place(mark, {numbered ? -16.0f : 0.0f, -34}, numbered ? 26.0f : 34.0f);
    if (GameObject* number = PartOf(d, kNumber)) {
      Rect(number)->SetAnchorMin({endless ? 0.5f : 0.3f, 0});
      Rect(number)->SetAnchorMax({endless ? 0.8f : 0.7f, 0.32f});
    }
    Show(PartOf(d, kErase), erase);
  }
  o->transform().SetSiblingIndex(order++);
}

void FlowDrawing::DrawArrow(const FlowProgram& p, const FlowTransition& a, bool erase, int& order) {
  bool made = false;
  Drawn& d = Make(a.serial, [&] { return "Arrow " + std::to_string(a.from->id) + "-" + std::to_string(a.to->id); }, made);
  GameObject* o = d.object.Get();
  if (made) {
    for (const char* side : {"Left", "Right"}) ArrowLine(o, side, kit::Palette::Navy());
    Disc(o, "Head", "arrow_down", kit::Palette::Navy());
    Disc(o, "Placeholder", "dot", kit::Palette::Navy());
    Disc(o, "Erase", "cross", kit::Palette::Red());
  }
  const Vector2 s = p.ArrowStart(a), e = p.ArrowEnd(a);
  const float length = Vector2::Distance(s, e);
  // When half the length is no more than the gap width of 50, as for a length of 90, no points
  // come back and the height is 0: the lines are empty and the gap sits on the straight line
  // between the ends.
  const ArcLines arcs = ArrowArcs(length, p.Bend(a));
  engine::RectTransform* r = Rect(o);
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta({length, 1});
  // The object is centred between the ends and turned so that its +x points from start to end:
  // from (0, 0) to (0, 200) it sits at (0, 100), turned 90 degrees.
  r->SetAnchoredPosition((s + e) * 0.5f);
  r->SetLocalRotation(engine::Quaternion::Euler(0, 0, engine::Atan2Degrees(e.y - s.y, e.x - s.x)));
  // The lines run from the ends to the gap; the arrow's left end (−x) is its end at the target, so
  // the frame is turned half round: x from the target back to the source.
  auto flip = [](std::vector<Vector2> v) {
    for (Vector2& q : v) q = {-q.x, q.y};
    return v;
  };
  for (Part side : {kLeft, kRight})
    if (auto* poly = ComponentOf<PolygonLine>(PartOf(d, side))) {
      Place(poly->gameObject(), {0, 0}, 0);
      poly->SetPoints(flip(side == kLeft ? arcs.left : arcs.right));
    }
  if (GameObject* head = PartOf(d, kHead)) {
    Place(head, {length / 2 - 16, 0}, 40);
    // A quarter turn takes down to +x, the arrow's end.
    head->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
  }
  const Vector2 gap{0, arcs.height};
  GameObject* placeholder = PartOf(d, kPlaceholder);
  if (placeholder) Place(placeholder, gap, 18);
  Show(placeholder, a.triggers.empty());
  GameObject* cross = PartOf(d, kErase);
  if (cross) Place(cross, gap + Vector2{0, 30}, 40);
  // An arrow with triggers shows no cross of its own; each trigger carries one instead.
  Show(cross, erase && a.triggers.empty());
  o->transform().SetSiblingIndex(order++);

  // Triggers sit upright in the gap, at their places for and / or.
  const Vector2 mid = p.ArrowMiddle(a);
  // Triggers are children of the container, not of the arrow, or they would turn with it. Their
  // places are therefore worked out along and across the arrow: two joined by or sit 45 either
  // side of the middle, two joined by and 42.5.
  const Vector2 along = (e - s).Normalized(), across{-along.y, along.x};
  const int n = static_cast<int>(a.triggers.size());
  for (int i = 0; i < n; ++i) {
    const FlowTriggerData& t = *a.triggers[i].data;
    bool madeTrigger = false;
    const TriggerKindInfo& info = Info(t.kind);
    Drawn& dt = Make(a.triggers[i].serial, [&] { return "Trigger " + std::string(info.type) + " " + std::to_string(t.index); }, madeTrigger);
    GameObject* to = dt.object.Get();
    if (madeTrigger) BuildElementGraphic(to, kit::KindColour(KindOf(t.kind)), info.sprite, t.index, true);
    const Vector2 local = TriggerPosition(i, n, a.orOperator);
    Place(to, mid + along * local.x + across * local.y, kTriggerSize);
    Show(PartOf(dt, kErase), erase);
    to->transform().SetSiblingIndex(order++);
  }
}

FlowDrawing::Inputs FlowDrawing::InputsOf(const FlowProgram& program, const FlowHighlight& highlight, bool eraseMode,
                                          std::uint64_t dragged) {
  // With no state lit the fill is pinned to 1, so a changing fill that nobody sees causes no
  // redraw.
  Inputs in{.revision = program.revision(), .lit = highlight.state, .fill = highlight.state >= 0 ? highlight.fill : 1,
            .erase = eraseMode, .dragged = dragged};
  for (const auto& s : program.states())
    for (const auto& n : s->actions)
      if (n->data->Endless()) in.endless = in.endless * 1099511628211u + n->serial;
  return in;
}

void FlowDrawing::Refresh(const FlowProgram& program, const FlowHighlight& highlight, bool eraseMode, std::uint64_t dragged) {
  // Returns before the inputs are stored, so nothing is recorded as drawn without a container.
  if (!container_) return;
  const Inputs inputs = InputsOf(program, highlight, eraseMode, dragged);
  // Empty before the first refresh, so that one always draws.
  if (drawn_ == inputs) return;
  drawn_ = inputs;
  ++pass_;
  int order = 0;
  // Later siblings lie on top: arrows lowest, then all states, then the nodes.
  for (const auto& a : program.arrows()) DrawArrow(program, *a, eraseMode, order);
  for (const auto& s : program.states()) DrawState(*s, highlight, eraseMode, order);
  for (const auto& s : program.states())
    for (const auto& n : s->actions) DrawNode(*n, eraseMode, n->serial == dragged || n->dragged, order);
  if (const FlowPointer* marker = program.pointer()) {
    bool made = false;
    GameObject* o = Make(kMarkerKey, [] { return std::string("Pointer"); }, made).object.Get();
    if (made) Disc(o, "Disc", "disc", kit::Palette::Green());
    Place(o, marker->position, 40);
    o->transform().SetSiblingIndex(order++);
  }
  // Triggers above everything: arrows drew them before the states.
  for (const auto& a : program.arrows())
    for (const auto& t : a->triggers)
      if (GameObject* o = ObjectOf(t.serial)) o->transform().SetAsLastSibling();
  // An element last drawn in pass 6 and absent from pass 7 still carries 6 and goes here. This
  // must follow all the drawing, or live objects not yet stamped would be destroyed as well.
  for (auto it = objects_.begin(); it != objects_.end();) {
    if (it->second.pass != pass_) {
      if (GameObject* o = it->second.object.Get()) engine::Destroy(o);
      it = objects_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace flow
