#include "tutorials/scripts/TutorialScripts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "handover/Handover.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "ui/kit/Density.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/editor/DrawerRoom.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/WorkspacePan.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "tutorials/scripts/CourseTemplate.h"
#include "tutorials/scripts/TourModules.h"
#include "tutorials/scripts/Tutorial1.h"
#include "tutorials/scripts/Tutorial2.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "tutorials/scripts/TutorialCaption.h"
#include "tutorials/scripts/TutorialOnboarding.h"
#include "tutorials/tours/Scenario.h"
#include "tutorials/tours/ScenarioRaycaster.h"
#include "tutorials/tours/TourHands.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "tutorials/tours/TutorialSelector.h"
#include "tutorials/tours/TutorialVocabulary.h"
#include "ui/kit/Build.h"

namespace tutorials {
namespace {

// The tutorial's bar above the screen's foot, millimetres: over the line.
constexpr float kBarFootMm = 22, kBarTopMm = 26;
// Where the line and the bar above it would take more than this share of the workspace's height,
// the bar rides in the line's card, which grows by this much (millimetres) to hold it.
constexpr float kShortShare = 0.4f;
constexpr float kBarInLineMm = 5.5f;
// The least height of the line lowered under an open panel, millimetres: a row of small text.
constexpr float kLeastLineMm = 5;

// The tour's upkeep on the editor's screen. As a tour begins the workspace stops panning and
// zooming: a gesture the step refuses falls through to the background, and the program must stay
// where the steps show it. A tour may switch them on again itself (the course's pinch exercise);
// when the tour ends they are on. The editor's own room for the open drawer is off meanwhile: the
// tour frames the program for its steps itself. The hands stay above everything, pop-ups opened later included.
class TourUpkeep : public engine::Component {
public:
  TourUpkeep(engine::Ref<WorkspacePan> pan, engine::Ref<workspace::WorkspaceScaler> scaler, engine::Ref<DrawerRoom> room,
             std::array<engine::Ref<engine::GameObject>, 3> hands, engine::Ref<engine::GameObject> notice)
      : pan_(std::move(pan)), scaler_(std::move(scaler)), room_(std::move(room)), hands_(std::move(hands)), notice_(std::move(notice)) {}

protected:
  void Update() override {
    const Scenario* tour = engine::Scene::FindObjectOfType<Scenario>();
    const bool running = tour && tour->launched();
    if (running != running_) {
      running_ = running;
      if (WorkspacePan* pan = pan_.Get()) pan->SetEnabled(!running);
      if (workspace::WorkspaceScaler* scaler = scaler_.Get()) scaler->SetEnabled(!running);
      if (DrawerRoom* room = room_.Get()) room->SetEnabled(!running);
    }
    KeepOnTop();
    const engine::Vector2 screen = engine::ScreenInfo::size();
    if (screen.x != fittedFor_.x || screen.y != fittedFor_.y) {
      fittedFor_ = screen;
      FitBands();
    }
    KeepClearOfPanel();
  }

  // The tour's own line (a settings panel's rows have captions of their own).
  engine::GameObject* Caption() {
    if (!caption_.Get())
      if (engine::GameObject* found = gameObject()->FindDeep(kTourLineName)) caption_ = found->ref();
    return caption_.Get();
  }

  // The line and the bar along the workspace's foot, between the drawer and the bin, the bar above
  // the line; on a short screen (a phone held sideways), where the two rows would leave the program
  // too thin a strip, the bar rides in the line's card over its text, and the two take one row.
  void FitBands() {
    engine::GameObject* caption = Caption();
    engine::GameObject* bar = engine::Scene::Find(kTourProgressName);
    for (engine::GameObject* band : {caption, bar}) FitBesideDock(band);
    LowerBarWithoutCaption();
    const auto* workspace = RectOf("Workspace");
    if (caption && caption->activeInHierarchy() && bar && workspace && kit::Mm(bar, kBarTopMm) > kShortShare * workspace->rect().height)
      PutBarInLine(*caption, *bar);
    if (caption) fitted_ = WorldRect(*caption);
  }

  static void PutBarInLine(engine::GameObject& caption, engine::GameObject& bar) {
    auto* card = caption.rectTransform<engine::RectTransform>();
    engine::GameObject* text = caption.FindDeep("Text");
    auto* label = text ? text->rectTransform<engine::RectTransform>() : nullptr;
    if (!card || !label) return;
    const float top = kCaptionFootMm + kCaptionHeightMm + kBarInLineMm;
    card->SetOffsetMax({card->offsetMax().x, kit::Mm(&caption, top)});
    label->SetOffsetMax({label->offsetMax().x, -kit::Mm(&caption, kBarInLineMm + 1)});
    const engine::Rect c = WorldRect(caption);
    const float unit = caption.transform().lossyScale().y;
    const float inset = kit::Mm(&caption, 3) * unit, above = kit::Mm(&caption, 1) * unit;
    const float height = kit::Mm(&bar, kBarTopMm - kBarFootMm) * unit;
    bar.SetParent(&caption);  // drawn over the card, which the tour's layer draws over the screen
    PlaceOnWorld(bar, engine::Rect::MinMax(c.xMin() + inset, c.yMax() - above - height, c.xMax() - inset, c.yMax() - above));
    // The full chapter's badge keeps to the bar's row, clear of the text below.
    if (engine::GameObject* full = bar.FindDeep("Full"))
      if (auto* badge = full->rectTransform<engine::RectTransform>()) {
        const float half = kit::Mm(&bar, (kBarInLineMm - 0.5f) / 2);
        badge->SetOffsetMin({-half, -half});
        badge->SetOffsetMax({half, half});
      }
  }

  // While a tile's settings panel is open the line hides neither the tile's state nor the panel:
  // it stands in the foot row, on the side of the state with more room. It goes back when the
  // panel closes.
  void KeepClearOfPanel() {
    engine::GameObject* caption = Caption();
    if (!caption || !fitted_ || !caption->activeInHierarchy()) return;
    engine::Rect wanted = *fitted_;
    const auto clear = ClearOfPanel(*caption, *fitted_);
    if (clear) wanted = *clear;
    if (clear.has_value() != clear_) {
      clear_ = clear.has_value();
      ShowBarInLine(*caption, !clear_);
    }
    const engine::Rect now = WorldRect(*caption);
    if (std::abs(now.xMin() - wanted.xMin()) + std::abs(now.yMin() - wanted.yMin()) + std::abs(now.xMax() - wanted.xMax()) +
            std::abs(now.yMax() - wanted.yMax()) > 1)
      PlaceOnWorld(*caption, wanted);
  }
  // Out of the way of a panel the line takes one row: a bar that rides in it waits meanwhile.
  void ShowBarInLine(engine::GameObject& caption, bool shown) {
    engine::GameObject* bar = caption.FindDeep(kTourProgressName);
    engine::GameObject* text = caption.FindDeep("Text");
    auto* label = text ? text->rectTransform<engine::RectTransform>() : nullptr;
    if (!bar || !label) return;
    if (!shown) barShown_ = bar->activeSelf();
    bar->SetActive(shown && barShown_);
    label->SetOffsetMax({label->offsetMax().x, -kit::Mm(&caption, shown ? kBarInLineMm + 1 : 1)});
  }
  // Where the line goes while a panel is open and its own place would hide the state or the panel;
  // none when it may stay.
  static std::optional<engine::Rect> ClearOfPanel(const engine::GameObject& caption, const engine::Rect& place) {
    const SettingsCode* panel = engine::Scene::FindObjectOfType<SettingsCode>();
    if (!panel || panel->IsDestroying() || !panel->holder()) return std::nullopt;
    const engine::GameObject* tile = panel->holder()->gameObject();
    const State* state = tile->GetComponentInParent<State>();
    const engine::Rect s = WorldRect(state ? *state->gameObject() : *tile);
    const engine::GameObject* window = panel->gameObject();
    while (window && window->name() != "Window") window = window->parent();
    const auto hidden = [&](const engine::Rect& r) {
      const float over = window ? OverlapArea(r, WorldRect(*window)) : 0;
      return r.Overlaps(s) || over > 0.25f * r.width * r.height;
    };
    // A panel that reaches down into the foot row (a phone's, nearly as tall as the workspace)
    // keeps its rows whole: the line lowers its top under the lowest of them and its text shrinks
    // to fit, rather than lying over the panel's last control.
    const float unit = caption.transform().lossyScale().y;
    const float gap = kit::Mm(&caption, 2) * unit, least = kit::Mm(&caption, kLeastLineMm) * unit;
    const auto rows = RowsOf(*panel);
    const auto under = [&](const engine::Rect& r) {
      if (!rows || !rows->Overlaps(r) || rows->yMin() - gap < r.yMin() + least) return r;
      return engine::Rect::MinMax(r.xMin(), r.yMin(), r.xMax(), std::min(r.yMax(), rows->yMin() - gap));
    };
    if (!hidden(place)) {
      if (rows && rows->Overlaps(place)) return under(place);
      return std::nullopt;
    }
    const auto* strip = RectOf("Categories");
    const auto* bin = RectOf("Trash");
    if (!strip || !bin) return std::nullopt;
    const float bottom = kit::Mm(&caption, kCaptionFootMm) * unit, top = bottom + kit::Mm(&caption, kCaptionHeightMm) * unit;
    const float left = WorldRect(*strip->gameObject()).xMax() + gap, right = WorldRect(*bin->gameObject()).xMin() - gap;
    const engine::Rect before = engine::Rect::MinMax(left, bottom, std::max(left, s.xMin() - gap), top);
    const engine::Rect after = engine::Rect::MinMax(std::min(right, s.xMax() + gap), bottom, right, top);
    return under(before.width >= after.width ? before : after);
  }
  // The bounds of the panel's rows (its controls and its texts, not its window's card), world
  // units; none when it shows none.
  static std::optional<engine::Rect> RowsOf(const SettingsCode& panel) {
    std::optional<engine::Rect> box;
    const auto grow = [&box](const engine::GameObject& g) {
      if (!g.activeInHierarchy()) return;
      const engine::Rect r = WorldRect(g);
      box = box ? engine::Rect::MinMax(std::min(box->xMin(), r.xMin()), std::min(box->yMin(), r.yMin()), std::max(box->xMax(), r.xMax()),
                                       std::max(box->yMax(), r.yMax()))
                : r;
    };
    for (const engine::Selectable* c : panel.gameObject()->GetComponentsInChildren<engine::Selectable>()) grow(*c->gameObject());
    for (const engine::Text* t : panel.gameObject()->GetComponentsInChildren<engine::Text>())
      if (!t->text().empty()) grow(*t->gameObject());
    return box;
  }

  // A tutorial without a line of its own (the course) has its bar at the foot, where the line
  // would be, so that the bar takes no more of the workspace than it must.
  static void LowerBarWithoutCaption() {
    engine::GameObject* caption = engine::Scene::Find(kTourLineName);
    engine::GameObject* bar = engine::Scene::Find(kTourProgressName);
    auto* rect = bar ? bar->rectTransform<engine::RectTransform>() : nullptr;
    if (!rect || (caption && caption->activeInHierarchy())) return;
    const float height = rect->offsetMax().y - rect->offsetMin().y;
    rect->SetOffsetMin({rect->offsetMin().x, kit::Mm(bar, kCaptionFootMm)});
    rect->SetOffsetMax({rect->offsetMax().x, kit::Mm(bar, kCaptionFootMm) + height});
  }

  // The tour's layer (its line, its screens), the "not connected" notice, then the hands above all:
  // a settings panel or the dock opened later goes under them, so the line stays readable.
  void KeepOnTop() {
    std::vector<engine::GameObject*> top{gameObject()};
    if (engine::GameObject* notice = notice_.Get()) top.push_back(notice);  // the child answers it: over the line
    for (const auto& h : hands_)
      if (engine::GameObject* hand = h.Get()) top.push_back(hand);
    engine::GameObject* parent = gameObject()->parent();
    if (!parent) return;
    const int first = parent->childCount() - static_cast<int>(top.size());
    bool inPlace = true;
    for (std::size_t i = 0; i < top.size(); ++i)
      inPlace = inPlace && top[i]->parent() == parent && top[i]->siblingIndex() == first + static_cast<int>(i);
    if (inPlace) return;
    for (engine::GameObject* g : top)
      if (g->parent() == parent) g->SetAsLastSibling();
  }

  // The tutorial's line and bar run from the dock's open drawer to the trash bin, so neither hides
  // an item of the drawer or the bin.
  static void FitBesideDock(engine::GameObject* band) {
    const auto* dock = RectOf("DockClip");
    const auto* bin = RectOf("Trash");
    auto* rect = band ? band->rectTransform<engine::RectTransform>() : nullptr;
    auto* parent = band && band->parent() ? band->parent()->rectTransform<engine::RectTransform>() : nullptr;
    if (!dock || !bin || !rect || !parent) return;
    const float gap = kit::Mm(band, 2);
    const float left = parent->InverseTransformPoint(dock->GetWorldCorners()[2]).x - parent->rect().xMin() + gap;
    const float right = parent->InverseTransformPoint(bin->GetWorldCorners()[0]).x - parent->rect().xMax() - gap;
    if (parent->rect().width + right - left < kit::Mm(band, 30)) return;  // no room beside the drawer: the band stays
    rect->SetAnchorMin({0, rect->anchorMin().y});
    rect->SetAnchorMax({1, rect->anchorMax().y});
    rect->SetOffsetMin({left, rect->offsetMin().y});
    rect->SetOffsetMax({right, rect->offsetMax().y});
  }
  static const engine::RectTransform* RectOf(const char* name) {
    engine::GameObject* g = engine::Scene::Find(name);
    return g ? g->rectTransform<engine::RectTransform>() : nullptr;
  }
  static engine::Rect WorldRect(const engine::GameObject& g) {
    const auto* rect = g.rectTransform<engine::RectTransform>();
    if (!rect) return {};
    const auto c = rect->GetWorldCorners();
    return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  }
  static float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? w * h : 0;
  }
  // Puts a band (its parent neither turned nor mirrored) on the world rectangle `r`.
  static void PlaceOnWorld(engine::GameObject& band, const engine::Rect& r) {
    auto* rect = band.rectTransform<engine::RectTransform>();
    auto* parent = band.parent() ? band.parent()->rectTransform<engine::RectTransform>() : nullptr;
    if (!rect || !parent) return;
    const engine::Vector3 low = parent->InverseTransformPoint({r.xMin(), r.yMin(), 0});
    const engine::Vector3 high = parent->InverseTransformPoint({r.xMax(), r.yMax(), 0});
    const engine::Rect p = parent->rect();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetOffsetMin({low.x - p.xMin(), low.y - p.yMin()});
    rect->SetOffsetMax({high.x - p.xMin(), high.y - p.yMin()});
  }

private:
  engine::Ref<WorkspacePan> pan_;
  engine::Ref<workspace::WorkspaceScaler> scaler_;
  engine::Ref<DrawerRoom> room_;
  std::array<engine::Ref<engine::GameObject>, 3> hands_;
  engine::Ref<engine::GameObject> notice_;  // the run step's "not connected"
  bool running_ = false;
  engine::Vector2 fittedFor_{};
  engine::Ref<engine::GameObject> caption_;
  std::optional<engine::Rect> fitted_;  // the line's place, world units, while no panel moves it
  bool clear_ = false;                  // moved out of an open panel's way
  bool barShown_ = true;
};

// The first tutorial's closing: once its tour has run to the end, the hint at the back button.
class ClosingHint : public engine::Component {
protected:
  void Update() override {
    Tutorial1* tutorial = GetComponent<Tutorial1>();
    const Scenario* tour = tutorial ? tutorial->scenario() : nullptr;
    if (!tour) return;
    if (tour->launched()) {
      ran_ = true;
    } else if (ran_) {
      tutorial->ShowHand();
      engine::Destroy(this);
    }
  }

private:
  bool ran_ = false;
};

using engine::GameObject;

engine::Ref<GameObject> Named(GameObject* canvas, const char* name) {
  GameObject* found = canvas->FindDeep(name);
  return found ? found->ref() : engine::Ref<GameObject>();
}

GameObject* BuildTutorial1(GameObject* parent, const TutorialHost& host) {
  GameObject* object = BuildTutorialObject<Tutorial1>(parent, host, Tutorial1::kName);
  object->AddComponent<ClosingHint>();
  BuildTutorialCaption(object, {
      {"tutorial.first.lesson1", "Drag the sound out of the dock onto the circle, then tap Start.",
       "Zieh den Klang aus dem Dock auf den Kreis und tippe dann auf Start."},
      {"tutorial.first.lesson2", "Drag out a second sound, then connect the two with an arrow.",
       "Zieh einen zweiten Klang heraus und verbinde die beiden mit einem Pfeil."},
      {"tutorial.first.lesson3", "Draw an arrow back, and your robot plays both sounds again and again.",
       "Zeichne einen Pfeil zurück, dann spielt dein Roboter beide Klänge immer wieder."},
      {"tutorial.first.lesson4", "Now drive: drag out the drive tile, set how far, and move the flag onto it.",
       "Jetzt wird gefahren: Zieh die Fahren-Kachel heraus, stell die Strecke ein und setz die Fahne darauf."},
      {"tutorial.first.lesson5", "Add a turn, and connect drive and turn both ways in one stroke.",
       "Füge eine Drehung hinzu und verbinde Fahren und Drehen in einem Zug in beide Richtungen."},
      {"tutorial.first.lesson6", "Two arrows are too many: rub them out with the eraser.",
       "Zwei Pfeile sind zu viel: Radiere sie mit dem Radiergummi weg."},
      {"tutorial.first.done", "Well done! Your robot runs your loop. Tap Back when you are finished.",
       "Super gemacht! Dein Roboter fährt deine Schleife. Tippe auf Zurück, wenn du fertig bist."},
  });
  return object;
}

GameObject* BuildTutorial2(GameObject* parent, const TutorialHost& host) {
  GameObject* object = BuildTutorialObject<Tutorial2>(parent, host, Tutorial2::kName);
  BuildTutorialCaption(object, {
      {"tutorial.second.lesson1", "Drag a light onto the target, pick its colour, put the flag on it and tap Start.",
       "Zieh ein Licht auf das Ziel, wähle seine Farbe, setz die Fahne darauf und tippe auf Start."},
      {"tutorial.second.lesson2", "Drag the light into the motor's circle: both happen at once.",
       "Zieh das Licht in den Kreis des Motors: Dann passiert beides gleichzeitig."},
      {"tutorial.second.lesson3", "Connect the four circles one after the other, back to the first, then tap Start and Stop.",
       "Verbinde die vier Kreise nacheinander und zurück zum ersten und tippe dann auf Start und auf Stopp."},
      {"tutorial.second.lesson4", "Drag a blinking light into the turn's circle.",
       "Zieh ein Blinklicht in den Kreis der Drehung."},
      {"tutorial.second.lesson5", "Choose how the light blinks, then tap Start and Stop.",
       "Stell ein, wie das Licht blinkt, und tippe dann auf Start und auf Stopp."},
      {"tutorial.second.lesson6", "Rub out both sounds with the eraser.",
       "Radiere beide Klänge mit dem Radiergummi weg."},
      {"tutorial.second.lesson7", "Put sound 1 into the turn and sound 2 into the motor, connect the turn to the motor and tap Start.",
       "Leg Klang 1 in die Drehung und Klang 2 in den Motor, verbinde die Drehung mit dem Motor und tippe auf Start."},
      {"tutorial.second.done", "Well done! Tap Back when you are finished.", "Super gemacht! Tippe auf Zurück, wenn du fertig bist."},
  });
  // Without its program the tutorial cannot run: a banner says so.
  auto* banner = kit::Panel(object, {.name = "TutorialMissing", .colour = kit::Palette::Red(),
                                     .place = {.anchorMin = {0.22f, 0.5f}, .anchorMax = {0.78f, 0.5f}, .offsetMinMm = {0, -8}, .offsetMaxMm = {0, 8}}});
  auto* text = kit::Label(banner->gameObject(), {.name = "Text", .colour = kit::Palette::OnColour(), .wrap = true,
                                                  .place = {.offsetMinMm = {3, 1}, .offsetMaxMm = {-3, -1}}});
  if (auto* words = object->GetComponent<TutorialVocabulary>()) {
    words->Add("tutorial.second.missing", "This tutorial could not be opened. Tap Back and try again later.",
               "Diese Anleitung ließ sich nicht öffnen. Tippe auf Zurück und versuch es später noch einmal.");
    text->SetText((*words)["tutorial.second.missing"]);
  }
  banner->gameObject()->SetActive(false);
  object->GetComponent<Tutorial2>()->failedBanner = banner->gameObject()->ref();
  return object;
}

GameObject* BuildTutorialOnboarding(GameObject* parent, const TutorialHost& host) {
  GameObject* object = BuildTutorialObject<TutorialOnboarding>(parent, host, TutorialOnboarding::kName);
  BuildTutorialCaption(object, {
      {"tutorial.onboarding.lesson1", "Tap the sounds, then drag a sound onto the orange square.",
       "Tippe auf die Klänge und zieh dann einen Klang auf das orange Feld."},
      {"tutorial.onboarding.lesson2", "Now tap the lights and drag a light onto the yellow square.",
       "Tippe jetzt auf die Lichter und zieh ein Licht auf das gelbe Feld."},
      {"tutorial.onboarding.lesson3", "Pick a colour and a time for the light, then draw an arrow from the sound to the light.",
       "Wähle eine Farbe und eine Zeit für das Licht und zeichne dann einen Pfeil vom Klang zum Licht."},
      {"tutorial.onboarding.lesson4", "Tap the arrow button again, then Start, and watch your robot.",
       "Tippe noch einmal auf den Pfeil-Knopf, dann auf Start, und schau deinem Roboter zu."},
      {"tutorial.onboarding.lesson5", "Drag a motor into the light's circle.", "Zieh einen Motor in den Kreis des Lichts."},
      {"tutorial.onboarding.lesson6", "Choose how far it drives, then tap Start.", "Stell ein, wie weit er fährt, und tippe dann auf Start."},
      {"tutorial.onboarding.done", "Great! You made your first program. Tap Back when you are finished.",
       "Toll! Das ist dein erstes Programm. Tippe auf Zurück, wenn du fertig bist."},
  });
  auto* words = object->GetComponent<TutorialVocabulary>();
  words->Add("tutorial.onboarding.welcome", "Hello! Let's teach your robot something new. Just follow the hand.",
             "Hallo! Lass uns deinem Roboter etwas Neues beibringen. Folge einfach der Hand.");
  words->Add("tutorial.onboarding.go", "Let's go", "Los geht's");
  auto* script = object->GetComponent<TutorialOnboarding>();
  // The welcome: a card with its text and the control that closes it.
  auto* card = kit::Panel(object, {.name = "Welcome", .catchesTaps = true,
                                   .place = {.anchorMin = {0.55f, 0.57f}, .anchorMax = {0.55f, 0.57f}, .offsetMinMm = {-40, -13}, .offsetMaxMm = {40, 13}}});
  auto* text = kit::Label(card->gameObject(), {.name = "WelcomeText", .text = kit::Text::Plain((*words)["tutorial.onboarding.welcome"]),
                                               .wrap = true, .bold = true,
                                               .place = {.offsetMinMm = {4, 3 + kit::Size::MainTapMm}, .offsetMaxMm = {-4, -1.5f}}});
  auto go = kit::Button(card->gameObject(), {.name = "WelcomeGo", .text = kit::Text::Plain((*words)["tutorial.onboarding.go"]), .role = kit::Role::Main,
                                             .box = {.ignoreLayout = true},
                                             .place = {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .offsetMinMm = {-18, 2},
                                                       .offsetMaxMm = {18, 2 + kit::Size::MainTapMm}}});
  go.button->onClick.AddListener([s = script->ref<TutorialOnboarding>()] {
    if (TutorialOnboarding* t = s.Get()) t->HideWelcome();
  });
  script->welcome = text->ref<engine::Text>();
  // The stars, hidden until the tour's end, in a row above the program.
  auto* row = kit::Node(object, "Stars", {}, {.anchorMin = {0.7f, 0.6f}, .anchorMax = {0.7f, 0.6f}, .offsetMinMm = {-24, -8}, .offsetMaxMm = {24, 8}});
  for (int i = 0; i < 3; ++i) {
    const float x = -16.0f + 16.0f * static_cast<float>(i), size = i == 1 ? 7.5f : 6.0f;
    auto* star = kit::Picture(row, {.name = "Star " + std::to_string(i + 1), .sprite = "star", .colour = engine::Color::FromBytes(255, 196, 0),
                                    .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {x - size, -size}, .offsetMaxMm = {x + size, size}}});
    star->gameObject()->SetActive(false);
    script->stars.push_back(star->rectTransform()->ref<engine::RectTransform>());
  }
  return object;
}

// The host's parts over the editor's canvas, and the selector that builds the tutorial.
void AddTutorialHost(GameObject* canvas) {
  if (!handover::tutorial || handover::tutorial->empty()) return;
  // The tour's filter decides which hits count.
  if (auto* plain = canvas->GetComponent<engine::GraphicRaycaster>()) plain->SetEnabled(false);
  canvas->AddComponent<ScenarioRaycaster>();
  TutorialSelector::View view;
  view.host.parts = {.backButton = Named(canvas, "Back"),
                     .background = Named(canvas, "Workspace"),
                     .targetGraphic = {},
                     .startButton = Named(canvas, "StartButton"),
                     .connectButton = Named(canvas, "Connect"),
                     .deleteButton = Named(canvas, "Eraser")};
  if (GameObject* content = CodeSession::ContentOf(canvas)) {
    auto* target = kit::Picture(content, {.name = "TutorialTarget", .sprite = "tour_target", .box = {.ignoreLayout = true},
                                          .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-8, -8}, .offsetMaxMm = {8, 8}}});
    target->raycastTarget = false;
    target->gameObject()->SetActive(false);
    view.host.parts.targetGraphic = target->gameObject()->ref();
  }
  // The bar before the notice below: the notice, which the child must answer, is drawn over it
  // (and over the tour's line: the upkeep keeps it there).
  TutorialProgressBar* bar = BuildTutorialProgressBar(canvas, {}, {.anchorMin = {0.3f, 0}, .anchorMax = {0.72f, 0}, .offsetMinMm = {0, kBarFootMm}, .offsetMaxMm = {0, kBarTopMm}});
  bar->gameObject()->SetActive(false);
  view.progressBar = bar->gameObject()->ref();
  if (CodeSession* session = CodeSession::Of(canvas)) session->covers().Join(*bar->gameObject());
  // Without a robot Start cannot run: a run step says so, and the child goes on with the lesson.
  // Under the start button, clear of the program in the middle.
  constexpr float kBelowBarMm = kit::Size::MainTapMm + 5;
  auto* notice = kit::Panel(canvas, {.name = "NoRobot", .catchesTaps = true,
                                     .place = {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .offsetMinMm = {-70, -kBelowBarMm - 38},
                                               .offsetMaxMm = {-2, -kBelowBarMm}}});
  kit::Label(notice->gameObject(), {.name = "Text", .text = kit::Text::Key("tutorial.no_robot.text"), .wrap = true,
                                    .place = {.offsetMinMm = {3, 4 + kit::Size::MainTapMm}, .offsetMaxMm = {-3, -2}}});
  auto goOn = kit::Button(notice->gameObject(), {.name = "NoRobotGoOn", .text = kit::Text::Key("tutorial.no_robot.go_on"), .role = kit::Role::Main,
                                                 .box = {.ignoreLayout = true},
                                                 .place = {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .offsetMinMm = {-16, 2},
                                                           .offsetMaxMm = {16, 2 + kit::Size::MainTapMm}}});
  goOn.button->onClick.AddListener([n = notice->gameObject()->ref()] {
    if (GameObject* g = n.Get()) g->SetActive(false);
  });
  notice->gameObject()->SetActive(false);
  view.host.parts.noRobotNotice = notice->gameObject()->ref();
  GameObject* layer = kit::Node(canvas, "Tutorial");
  view.host.hands = BuildTourHands(canvas);
  const auto hands = view.host.hands;
  layer->AddComponent<TutorialSelector>(std::move(view));
  GameObject* workspace = canvas->FindDeep("Workspace");
  WorkspacePan* pan = workspace ? workspace->GetComponent<WorkspacePan>() : nullptr;
  auto* scaler = workspace ? workspace->GetComponent<::workspace::WorkspaceScaler>() : nullptr;
  DrawerRoom* room = workspace ? workspace->GetComponent<DrawerRoom>() : nullptr;
  // Off from the first frame: the tour's first step may open the drawer before the upkeep sees the tour run.
  if (room) room->SetEnabled(false);
  layer->AddComponent<TourUpkeep>(pan ? pan->ref<WorkspacePan>() : engine::Ref<WorkspacePan>(),
                                  scaler ? scaler->ref<::workspace::WorkspaceScaler>() : engine::Ref<::workspace::WorkspaceScaler>(),
                                  room ? room->ref<DrawerRoom>() : engine::Ref<DrawerRoom>(), hands, notice->gameObject()->ref());
  // Over everything: the tutorial's tour waits for the modules its steps use.
  AddModulesCheck(canvas, *handover::tutorial, layer);
}

}  // namespace

void AddToCodeScreen() {
  if (GameObject* canvas = engine::Scene::Find("CodeScreen")) AddTutorialHost(canvas);
}

void BuildCodeScreenWithTutorial() {
  CodeScreen::Build();
  AddToCodeScreen();
}

void RegisterTutorialScripts() {
  RegisterTemplate(Tutorial1::kName, BuildTutorial1);
  RegisterTemplate(Tutorial2::kName, BuildTutorial2);
  RegisterTemplate(TutorialOnboarding::kName, BuildTutorialOnboarding);
  RegisterTemplate(TutorialOnboarding2::kName, BuildTutorialOnboarding2);
  engine::Scene::RegisterScreen(CodeScreen::kName, BuildCodeScreenWithTutorial);
}

}  // namespace tutorials
