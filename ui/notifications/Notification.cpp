/*
 * Creates banners from a template and runs each through its life. NotificationManager::Notify
 * instantiates the banner under the canvas, fills in text and icons, slides it in and starts its
 * lifetime. When that ends, the banner slides out and destroys itself, so callers have nothing to
 * clean up and the returned handle may go empty.
 */
#include "ui/notifications/Notification.h"

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"
#include "ui/notifications/BannerText.h"

void Notification::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "Notification.text", view_.text);
  kit::Need(out, "Notification.body", view_.body);
  kit::Need(out, "Notification.layout", view_.layout);
}

void Notification::Awake() { kit::CheckRequired(*this); }

void Notification::Start() {
  // Falls back to an audio source among the children when the view names none.
  if (!view_.audio) view_.audio = gameObject()->GetComponentInChildren<engine::AudioSource>(true);
  if (view_.audio) StartRoutine(Sound());
}

engine::Routine Notification::Sound() {
  co_await engine::WaitSeconds(0.2);
  // Read through the handle after the wait, since the source may have gone in the meantime.
  if (auto* a = view_.audio.Get()) a->SetEnabled(true);
}

void Notification::Show(bool visible, bool killAfter) {
  // Only a change of state does anything, so killAfter counts only in a call that changes it.
  if (visible == visible_) return;
  visible_ = visible;
  auto* b = view_.body.Get();
  if (!b) {
    // Without a body there is no slide whose end could destroy the banner, so it goes at once.
    if (!visible && killAfter) engine::Destroy(gameObject());
    return;
  }
  engine::Ref<engine::RectTransform> bodyRef = view_.body;
  engine::Ref<engine::GameObject> self = gameObject()->ref();
  engine::TweenDef def = UiMotion::Def(0.5, engine::Ease::QuadInOut, b);
  // Writes only y and keeps the current x, so a horizontal change made during the slide survives.
  def.onUpdate = [bodyRef](float y) {
    if (auto* r = bodyRef.Get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
  };
  if (killAfter)
    def.onComplete = [self] { engine::Destroy(self.Get()); };
  // Shown rests at y = -50, hidden at the body's own height: a body 120 high slides from -50 to
  // 120.
  float to = visible ? -50.0f : b->rect().height;
  engine::Tweens::Value(def, b->anchoredPosition().y, to);
}

void Notification::StartLife(float lifetimeSeconds) { StartRoutine(Life(lifetimeSeconds)); }

engine::Routine Notification::Life(float seconds) {
  co_await engine::WaitSeconds(seconds);
  Show(false, true);
}

void Notification::OnDestroy() {
  // Stops tweens keyed to the body when the banner is destroyed before its slide has finished.
  if (auto* b = view_.body.Get()) engine::Tweens::Cancel(engine::TweenKey(b));
}

NotificationManager* NotificationManager::Instance() {
  // The cached manager is used while it lives; one that is being destroyed is passed over and the
  // scene is searched again.
  if (auto* m = instance_.Get(); m && !m->IsDestroying()) return m;
  NotificationManager* found = engine::Scene::FindObjectOfType<NotificationManager>();
  instance_ = found ? found->ref<NotificationManager>() : engine::Ref<NotificationManager>();
  return found;
}

void NotificationManager::Start() {
  if (canvas) return;
  // Takes the root canvas, as the first one found may be nested inside another.
  if (auto* first = engine::Scene::FindObjectOfType<engine::Canvas>()) canvas = first->rootCanvas()->ref<engine::Canvas>();
}

engine::Ref<Notification> NotificationManager::Notify(const kit::Text& message, float lifetime, bool close, const std::vector<Icon>& left,
                                                      const std::vector<Icon>& right) {
  if (!isActiveAndEnabled()) return {};
  auto* c = canvas.Get();
  if (!c || !notificationTemplate) {
    engine::Log::Error("NotificationManager: no canvas or banner template");
    return {};
  }
  engine::GameObject* copy = engine::Instantiate(notificationTemplate, c->gameObject());
  auto* banner = copy ? copy->GetComponent<Notification>() : nullptr;
  if (!banner) {
    engine::Log::Error("NotificationManager: the banner template has no Notification");
    if (copy) engine::Destroy(copy);
    return {};
  }
  engine::Text* text = kit::Ref(banner->view().text, "Notification.text");
  // Only literal text is sanitized; a key is passed on unchanged.
  kit::SetText(text, message.isKey() ? message : kit::Text::Plain(BannerText::Sanitize(message.value())));
  // A banner of pictures alone (a new module and what it can do) keeps them side by side: an empty
  // text would take the row's middle and push them to its two ends.
  if (text && !message.isKey() && message.value().empty()) text->gameObject()->SetActive(false);
  if (auto* x = banner->view().cross.Get()) x->SetActive(close);
  if (auto* row = kit::Ref(banner->view().layout, "Notification.layout")) {
    // Each left icon goes to the very front, so {A, B} appears as B, A before the text, while
    // right icons keep their order after it.
    for (const auto& icon : left)
      if (icon)
        if (auto* o = engine::Instantiate(icon, row->gameObject())) o->SetAsFirstSibling();
    for (const auto& icon : right)
      if (icon)
        if (auto* o = engine::Instantiate(icon, row->gameObject())) o->SetAsLastSibling();
  }
  banner->Show(true, false);
  // The lifetime starts together with the slide-in and therefore includes it.
  banner->StartLife(lifetime);
  return banner->ref<Notification>();
}
