// The course's full-screen steps (chapter, welcome, goodbye, message), the hint bubble with its
// arrows, and the arrow routine.
#include <algorithm>
#include <cmath>
#include <optional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "ui/notifications/Notification.h"
#include "tutorials/scripts/CourseTemplate.h"
#include "tutorials/scripts/HintArrows.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "tutorials/tours/TourBands.h"
#include "tutorials/tours/TourFraming.h"
#include "ui/kit/Density.h"
#include "ui/kit/Theme.h"
#include "ui/layout/DeviceScaler.h"

using engine::GameObject;
using engine::Ref;

namespace {

void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}

// The first text on `g` or below it (inactive ones too: a screen fills its text before it shows).
engine::Text* FirstText(GameObject* g) { return g ? g->GetComponentInChildren<engine::Text>(true) : nullptr; }

engine::Text* LastText(GameObject* g) {
  if (!g) return nullptr;
  auto all = g->GetComponentsInChildren<engine::Text>(true);
  return all.empty() ? nullptr : all.back();
}

void Rebuild(GameObject* g) {
  if (auto* r = g ? g->rectTransform<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::RebuildLayoutDepthFirst(r);
}

void SetText(GameObject* g, engine::Text* text, const std::string& value) {
  if (!text) {
    engine::Log::Warning("Onboarding course: the screen \"" + (g ? g->name() : std::string("?")) + "\" has no text to show");
    return;
  }
  text->SetText(value);
}

// A passing banner (a notification tile's message from the last run, "connected again") has said
// its piece: it goes as the next screen comes, so it never lies over that screen. A banner about a
// state, which the child closes, stays.
void WithdrawPassingBanners() {
  for (Notification* n : engine::Scene::FindObjectsOfType<Notification>()) {
    const GameObject* cross = n->view().cross.Get();
    if (!(cross && cross->activeSelf())) engine::Destroy(n->gameObject());
  }
}

// The message card's height at the workspace's top, millimetres (three lines of the title's size).
constexpr float kMessageCardMm = 30;
// Where the top card would take more of the workspace's height than this, it stands at its side.
constexpr float kMessageTopShare = 0.5f;
constexpr float kMessageSideShare = 0.42f;  // of the workspace's width, beside the program

// Puts `card` (its parent neither turned nor mirrored) on the world rectangle `r`.
void PlaceOn(engine::RectTransform& card, const engine::Rect& r) {
  const engine::Vector3 s = card.lossyScale();
  if (s.x <= 0 || s.y <= 0) return;
  card.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  card.SetSizeDelta({r.width / s.x, r.height / s.y});
  const engine::Vector2 pivot = card.pivot();
  card.SetPosition({r.xMin() + pivot.x * r.width, r.yMin() + pivot.y * r.height, card.position().z});
}

// The child reads what the chapter taught beside what the chapter made: the card goes to the top of
// the workspace, across the middle of the screen; where that would leave the program too thin a
// band (a phone held sideways), it stands at the workspace's right side over its whole height.
void PlaceMessageCard(engine::RectTransform& card, const engine::Rect& view) {
  const auto* screen = card.gameObject()->parent() ? card.gameObject()->parent()->rectTransform<engine::RectTransform>() : nullptr;
  if (!screen) return;
  const auto corners = screen->GetWorldCorners();
  const float margin = std::min(view.width, view.height) * 0.03f;
  const float topHeight = kit::Mm(card.gameObject(), kMessageCardMm) * card.lossyScale().y;
  if (topHeight <= kMessageTopShare * view.height) {
    const float width = (corners[2].x - corners[0].x) * 0.7f;
    const float middle = (corners[0].x + corners[2].x) / 2;
    PlaceOn(card, engine::Rect::MinMax(middle - width / 2, view.yMax() - margin - topHeight, middle + width / 2, view.yMax() - margin));
    return;
  }
  const float width = view.width * kMessageSideShare;
  PlaceOn(card, engine::Rect::MinMax(view.xMax() - margin - width, view.yMin() + margin, view.xMax() - margin, view.yMax() - margin));
}

}  // namespace

void TutorialOnboarding2::AddScreenStep(bool timed, Scenario::Action start, Scenario::Action finish) {
  // The raw pointer: a press anywhere counts, also on what the step does not admit.
  auto pressed = [] { return engine::UiInput::PrimaryDown(); };
  start = [start = std::move(start)] {
    WithdrawPassingBanners();
    if (start) start();
  };
  if (timed)
    scenario()->AddDelayStep(kScreenSeconds, {}, std::move(start), std::move(finish), pressed);
  else
    scenario()->AddStep({}, std::move(start), std::move(finish), pressed);
}

void TutorialOnboarding2::ShowParticles(bool on, GameObject* under) {
  engine::ParticleEmitter* p = view.particleSystem.Get();
  if (!p) return;
  GameObject* room = p->gameObject()->parent();
  if (on) {
    // Drawn just before `under` (the card or the bubble with the words the child reads), so the
    // stars fly behind the words, never over them.
    if (GameObject* parent = under ? under->parent() : nullptr; parent && room) {
      room->SetParent(parent, false);
      int at = under->transform().GetSiblingIndex();
      if (room->transform().GetSiblingIndex() < at) --at;  // taken out first, it frees a place before `under`
      room->SetSiblingIndex(at);
    }
    // They fly in the workspace the child sees, never over the top bar or the tour's bar, and
    // rise from where they always did: the foot of what holds the words.
    auto* roomRect = room ? room->rectTransform<engine::RectTransform>() : nullptr;
    const auto* around = roomRect && room->parent() ? room->parent()->rectTransform<engine::RectTransform>() : nullptr;
    if (const auto view = TourFraming::VisibleWorkspace(); view && around) {
      const auto c = around->GetWorldCorners();
      PlaceOn(*roomRect, *view);
      p->transform().SetPosition({c[0].x + (c[2].x - c[0].x) * 0.5f, c[0].y + (c[2].y - c[0].y) * 0.1f, p->transform().position().z});
      // The emitter's own rectangle reaches over the whole room: a graphic whose rectangle lies
      // outside its mask is not drawn at all, and the stars may rise from below the room.
      if (auto* e = p->gameObject()->rectTransform<engine::RectTransform>()) {
        const float reach = 2 * (roomRect->rect().width + roomRect->rect().height);
        e->SetSizeDelta({reach, reach});
      }
    }
    p->gameObject()->SetActive(true);
    p->Play();
  } else {
    p->Stop();
    p->gameObject()->SetActive(false);
  }
}

// The bubble stands over the workspace's lower middle. On a small screen that leaves the program
// so little room above it that the arrows up to the lowest states are stubs: there it goes down
// into the free corner of the foot, right of the dock and left of the tour's bar, its words wrapped
// to that width, and the program has the height above it. The arrows start from wherever it is.
void TutorialOnboarding2::PlaceBubble() {
  GameObject* mark = view.mark.Get();
  engine::RectTransform* bubble = view.bubble.Get();
  const GameObject* area = engine::Scene::Find("Workspace");
  const auto* workspace = area ? area->rectTransform<engine::RectTransform>() : nullptr;
  const auto visible = TourFraming::VisibleWorkspace();
  if (!mark || !bubble || !workspace || !visible || !DeviceScaler::SmallScreen()) return;
  const float unit = std::abs(bubble->lossyScale().x);
  if (unit <= 0) return;
  const float margin = kit::Mm(mark, kit::Size::GapMm) * unit;
  float right = visible->xMax() - margin;
  if (const GameObject* bar = engine::Scene::Find(kTourProgressName); bar && bar->activeInHierarchy())
    if (const auto* r = bar->rectTransform<engine::RectTransform>()) right = std::min(right, r->GetWorldCorners()[0].x - margin);
  const float left = visible->xMin() + margin, bottom = workspace->GetWorldCorners()[0].y + margin;
  const float width = std::min(right - left, bubble->rect().width * unit);
  constexpr float kLeastWidthMm = 40;  // narrower, the bubble's words would break apart
  if (width < kit::Mm(mark, kLeastWidthMm) * unit) return;
  bubble->SetSizeDelta({width / unit, bubble->sizeDelta().y});
  float height = kit::Mm(mark, tutorials::kBubbleHeightMm) * unit;
  if (engine::Text* text = FirstText(bubble->gameObject())) {
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    Rebuild(bubble->gameObject());
    if (const auto* r = text->gameObject()->rectTransform<engine::RectTransform>())
      height = std::max(height, (engine::LayoutUtility::GetPreferredHeight(*r) + 2 * kit::Mm(mark, 1)) * unit);
  }
  bubble->SetSizeDelta({width / unit, height / unit});
  mark->transform().SetPosition({left + width / 2, bottom + height / 2, mark->transform().position().z});
  Rebuild(bubble->gameObject());
}

void TutorialOnboarding2::SetChapterScreen(int index, const std::string& title) {
  for (const auto& s : view.stars) {
    engine::RectTransform* star = s.Get();
    if (!star) continue;
    star->gameObject()->SetActive(true);
    SetText(star->gameObject(), FirstText(star->gameObject()), std::to_string(index));
  }
  GameObject* chapter = view.chapter.Get();
  engine::Text* text = LastText(chapter);
  SetText(chapter, text, title);
  if (text) Rebuild(text->gameObject());
}

void TutorialOnboarding2::ShowChapter(int index, TextOf title) {
  const auto self = ref<TutorialOnboarding2>();
  AddScreenStep(
      true,
      [self, index, title] {
        TutorialOnboarding2* t = self.Get();
        if (!t) return;
        Show(t->view.chapter, true);
        t->SetChapterScreen(index, title ? title() : std::string());
        if (engine::RectTransform* c = t->content()) c->gameObject()->SetActive(false);
        // A chapter begins with the plain tool, not the arrow tool the last one ended with (a drag on
        // a state would draw an arrow).
        if (CodeSession* session = t->session()) session->Choose(CodeSession::Tool::None);
      },
      [self] {
        TutorialOnboarding2* t = self.Get();
        if (!t) return;
        Show(t->view.chapter, false);
        if (engine::RectTransform* c = t->content()) c->gameObject()->SetActive(true);
      });
}

void TutorialOnboarding2::ShowWelcome() {
  const auto self = ref<TutorialOnboarding2>();
  AddScreenStep(
      false,
      [self] {
        if (TutorialOnboarding2* t = self.Get()) {
          Show(t->view.welcome, true);
          if (engine::RectTransform* c = t->content()) c->gameObject()->SetActive(false);
        }
      },
      [self] {
        if (TutorialOnboarding2* t = self.Get()) {
          Show(t->view.welcome, false);
          if (engine::RectTransform* c = t->content()) c->gameObject()->SetActive(true);
        }
      });
}

void TutorialOnboarding2::ShowGoodbye() {
  const auto self = ref<TutorialOnboarding2>();
  AddScreenStep(
      true,
      [self] {
        if (TutorialOnboarding2* t = self.Get()) {
          Show(t->view.goodbye, true);
          // Over the screen's dimming, under its card.
          GameObject* goodbye = t->view.goodbye.Get();
          t->ShowParticles(true, goodbye ? goodbye->FindDeep("Card") : nullptr);
        }
      },
      [self] {
        if (TutorialOnboarding2* t = self.Get()) {
          Show(t->view.goodbye, false);
          t->ShowParticles(false);
        }
      });
}

void TutorialOnboarding2::ShowMessage(TextOf text) {
  const auto self = ref<TutorialOnboarding2>();
  // Where the program stood before the message moved it: it goes back there as the message goes.
  struct Place {
    engine::Vector3 position, scale;
  };
  auto before = std::make_shared<std::optional<Place>>();
  AddScreenStep(
      true,
      [self, text, before] {
        TutorialOnboarding2* t = self.Get();
        if (!t) return;
        Show(t->view.message, true);
        GameObject* m = t->view.message.Get();
        SetText(m, FirstText(m), text ? text() : std::string());
        Rebuild(m);
        engine::RectTransform* card = t->view.messageCard.Get();
        engine::RectTransform* content = t->content();
        if (!card || !content) return;
        if (const auto view = TourFraming::VisibleWorkspace()) {
          PlaceMessageCard(*card, *view);
          Rebuild(m);
        }
        // The program glides out from under it.
        *before = Place{content->localPosition(), content->localScale()};
        TourFraming::GlideClearOf(*card->gameObject());
      },
      [self, before] {
        TutorialOnboarding2* t = self.Get();
        if (!t) return;
        Show(t->view.message, false);
        t->ShowParticles(false);
        engine::RectTransform* content = t->content();
        if (!content || !*before) return;
        GameObject* g = content->gameObject();
        engine::Tweens::Cancel(engine::TweenKey(g));
        engine::Tweens::MoveLocal(g, (*before)->position, {.duration = TourFraming::kGlideSeconds, .ease = engine::Ease::QuadInOut});
        engine::Tweens::Scale(g, (*before)->scale, {.duration = TourFraming::kGlideSeconds, .ease = engine::Ease::QuadInOut});
        before->reset();
      });
}

void TutorialOnboarding2::ShowArrows(TextOf text, float offset, Objects targets) {
  const auto self = ref<TutorialOnboarding2>();
  AddScreenStep(
      true,
      [self, text, offset, targets] {
        TutorialOnboarding2* t = self.Get();
        if (!t) return;
        Show(t->view.mark, true);
        GameObject* m = t->view.mark.Get();
        SetText(m, FirstText(m), text ? text() : std::string());
        Rebuild(m);
        t->PlaceBubble();
        t->arrowTargets_.clear();
        if (targets)
          for (GameObject* g : targets()) t->arrowTargets_.emplace_back(g);
        const std::size_t n = std::min(t->arrowTargets_.size(), t->view.arrows.size());
        for (std::size_t i = 0; i < n; ++i)
          if (engine::RectTransform* a = t->view.arrows[i].Get()) a->gameObject()->SetActive(true);
        t->arrowOffset_ = offset;
        t->arrowsRunning_ = !t->arrowTargets_.empty();
        if (t->arrowsRunning_) t->LateUpdate();  // posed before the first drawing
        // A target under the bubble or so near it that its arrow hardly reaches out of it, or
        // targets in almost one line from it, whose arrows lie one over the other: the program
        // glides above the bubble, far enough for each arrow to show, and the arrows, which reach
        // up from the bubble, part (they follow it every frame).
        const engine::RectTransform* bubble = t->view.bubble.Get();
        const engine::RectTransform* arrow = t->view.arrows.empty() ? nullptr : t->view.arrows[0].Get();
        if (bubble && arrow && m && t->arrowsCramped_)
          TourFraming::GlideClearOf(*bubble->gameObject(), (offset + t->LeastArrowShown()) * std::abs(m->transform().lossyScale().y),
                                    TourFraming::Band::Above);
        // The effect goes on into the message that follows; that step stops it. Under the bubble
        // and its arrows, it lies under that message's card too.
        t->ShowParticles(true, m);
      },
      [self] {
        TutorialOnboarding2* t = self.Get();
        if (!t) return;
        Show(t->view.mark, false);
        for (const auto& a : t->view.arrows)
          if (engine::RectTransform* r = a.Get()) r->gameObject()->SetActive(false);
        t->arrowsRunning_ = false;
        t->arrowTargets_.clear();
      });
}

float TutorialOnboarding2::LeastArrowShown() const {
  // Less than half an arrow, or than a child's fingertip, out of the bubble is hardly an arrow.
  constexpr float kLeastMm = 12;
  const engine::RectTransform* first = view.arrows.empty() ? nullptr : view.arrows[0].Get();
  const GameObject* mark = view.mark.Get();
  return std::max(first ? first->rect().height / 2 : 0.0f, mark ? kit::Mm(mark, kLeastMm) : 0.0f);
}

TutorialOnboarding2::ArrowPose TutorialOnboarding2::PoseArrow(engine::Vector3 d, float offset, float height) {
  d.z = 0;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  ArrowPose pose;
  pose.angleDegrees = std::atan2(d.y, d.x) * 57.29578f - 90;
  // An arrow without height cannot span anything: it is not drawn.
  pose.scale = height > 0 ? std::max(0.0f, (length - offset) / height) : 0.0f;
  return pose;
}

void TutorialOnboarding2::LateUpdate() {
  if (!arrowsRunning_) return;
  GameObject* mark = view.mark.Get();
  if (!mark) return;
  const std::size_t n = std::min(arrowTargets_.size(), view.arrows.size());
  // The targets in the bubble's space; their arrows' feet spread along it.
  std::vector<std::size_t> shown;
  std::vector<engine::Vector2> at;
  float widthPerLength = 0;
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* target = arrowTargets_[i].Get();
    engine::RectTransform* arrow = view.arrows[i].Get();
    if (!arrow) continue;
    if (!target) {  // a target that went leaves its arrow out
      arrow->SetLocalScale({0, 0, 1});
      continue;
    }
    const engine::Vector3 d = mark->transform().InverseTransformVector(target->transform().position() - mark->transform().position());
    shown.push_back(i);
    at.push_back({d.x, d.y});
    if (arrow->rect().height > 0) widthPerLength = arrow->rect().width / arrow->rect().height;
  }
  const engine::RectTransform* bubble = view.bubble.Get();
  const engine::Vector2 size = bubble ? engine::Vector2{bubble->rect().width, bubble->rect().height} : engine::Vector2{};
  // For targets in the program the offset is a length of the program at its full size: a program
  // zoomed out (to clear the bubble) keeps each arrow as near its smaller state, rather than ending
  // it nearer a neighbour.
  const GameObject* content = CodeSession::ContentOf(gameObject());
  const bool inProgram = content && std::all_of(shown.begin(), shown.end(), [&](std::size_t i) { return arrowTargets_[i].Get()->IsChildOf(content); });
  const float zoom = inProgram ? std::abs(content->transform().localScale().x) : 1.0f;
  const float offset = arrowOffset_ * (zoom > 0 ? zoom : 1.0f);
  // The program's states, which the arrows keep off on their way.
  std::vector<tutorials::ArrowQuad> boxes;
  if (const StateContainer* states = CodeSession::StatesOf(this))
    for (const State* s : states->states()) {
      const auto* r = s->gameObject()->activeInHierarchy() ? s->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
      if (!r) continue;
      const auto corners = r->GetWorldCorners();
      const engine::Vector3 a = mark->transform().InverseTransformVector(corners[0] - mark->transform().position());
      const engine::Vector3 b = mark->transform().InverseTransformVector(corners[2] - mark->transform().position());
      boxes.push_back(tutorials::BoxQuad({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}));
    }
  const tutorials::ArrowFeet spread = tutorials::SpreadArrowFeet(at, size, offset, widthPerLength, LeastArrowShown(), boxes);
  const std::vector<engine::Vector2>& feet = spread.feet;
  // What no feet mend (a stub of an arrow, arrows over one another or over another state), or a
  // state the bubble hides in part: the program glides above the bubble.
  const tutorials::ArrowQuad around = tutorials::BoxQuad(size * -0.5f, size * 0.5f);
  const bool hidden = std::any_of(boxes.begin(), boxes.end(), [&around](const tutorials::ArrowQuad& b) { return tutorials::QuadSeparation(b, around) < 0; });
  arrowsCramped_ = spread.faults > 0 || hidden;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    engine::RectTransform* arrow = view.arrows[shown[k]].Get();
    const engine::Vector3 foot{feet[k].x, feet[k].y, arrow->localPosition().z};
    arrow->SetLocalPosition(foot);
    const ArrowPose pose = PoseArrow({at[k].x - foot.x, at[k].y - foot.y, 0}, offset, arrow->rect().height);
    arrow->SetEulerZ(pose.angleDegrees);
    arrow->SetLocalScale({pose.scale, pose.scale, 1});
  }
}
