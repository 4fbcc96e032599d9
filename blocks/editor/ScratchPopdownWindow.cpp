/*
 * Fills a drop-down's list, scrolls it to the selected line and closes it after a choice. AddLine
 * only appends lines, so RefreshScroll has to follow once the content has its height. A click goes
 * from the line to the drop-down's Select and then to the window's Kill, while visibility changes
 * come back through the subscription made in Awake. Lines, window and drop-down hold one another
 * by Ref and check it before use, as each can go first.
 */
#include "blocks/editor/ScratchPopdownWindow.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/kit/Bind.h"

PopdownScroll PopdownScrollFor(float contentHeight, float lineY, float maxHeight) {
  PopdownScroll out;
  out.viewHeight = std::min(contentHeight, maxHeight);
  // With content 600 high and a limit of 352, a line at -300 gives -176 + 300 = 124, which centres
  // it. A line at -20 gives -156, raised to 0, and one at -580 gives 404, cut to 600 - 352 = 248.
  // Content that fits has an upper bound of 0 and does not scroll.
  out.offset = std::clamp(-out.viewHeight / 2 - lineY, 0.0f, std::max(0.0f, contentHeight - out.viewHeight));
  return out;
}

void ScratchPopdownWindowLine::Setup(const std::string& text, bool selected, int index, engine::Ref<ScratchPopdown> popdown,
                                     engine::Ref<ScratchPopdownWindow> window) {
  index_ = index;
  popdown_ = std::move(popdown);
  window_ = std::move(window);
  if (engine::Text* t = label.Get()) t->SetText(text);
  if (engine::GameObject* mark = checkmark.Get()) mark->SetActive(selected);
  // The handler holds a Ref instead of this, so a click that arrives after the line is gone does
  // nothing.
  engine::Ref<ScratchPopdownWindowLine> self = ref<ScratchPopdownWindowLine>();
  if (engine::Button* b = button.Get())
    click_ = SignalConnection<>(b, b->onClick, [self] {
      if (auto* line = self.Get()) line->Click();
    });
}

void ScratchPopdownWindowLine::Click() {
  // The choice is made before the window closes.
  if (ScratchPopdown* p = popdown_.Get()) p->Select(index_);
  if (ScratchPopdownWindow* w = window_.Get()) w->Kill();
}

ScratchPopdownWindow::ScratchPopdownWindow(ScratchPopdownWindowView view, engine::Ref<ScratchPopdown> popdown)
    : view_(std::move(view)), popdown_(std::move(popdown)) {}

void ScratchPopdownWindow::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchPopdownWindow.scrollView", view_.scrollView);
  kit::Need(out, "ScratchPopdownWindow.content", view_.content);
  kit::Need(out, "ScratchPopdownWindow.body", view_.body);
}

void ScratchPopdownWindow::Awake() {
  kit::CheckRequired(*this);
  engine::Ref<ScratchPopdownWindow> self = ref<ScratchPopdownWindow>();
  if (ScratchPopdown* p = popdown())
    visibility_ = p->onVisibleChanged.Subscribe([self](int index, bool visible) {
      if (auto* w = self.Get()) w->SetVisible(index, visible);
    });
}

void ScratchPopdownWindow::Update() {
  if (!popdown()) Kill();
}

void ScratchPopdownWindow::OnDestroy() {
  // The open check leaves a drop-down alone that has already been closed.
  if (ScratchPopdown* p = popdown(); p && p->open()) p->Toggle(false);
}

void ScratchPopdownWindow::AddLine(const std::string& text, bool selected, int index) {
  engine::RectTransform* content = kit::Ref(view_.content, "ScratchPopdownWindow.content");
  if (!content || !view_.lineTemplate) return;
  engine::GameObject* o = engine::Instantiate(view_.lineTemplate, content->gameObject());
  auto* line = o ? o->GetComponent<ScratchPopdownWindowLine>() : nullptr;
  if (!line) return;
  line->Setup(text, selected, index, popdown_, ref<ScratchPopdownWindow>());
  // This is the position in lines_, taken before the push, and not the entry's index; the two
  // differ when entries are left out.
  if (selected) selected_ = static_cast<int>(lines_.size());
  lines_.push_back(line->ref<ScratchPopdownWindowLine>());
}

// Hidden lines are only deactivated and stay in lines_, so selected_ keeps pointing at the same
// line.
void ScratchPopdownWindow::SetVisible(int index, bool visible) {
  bool any = false;
  for (const auto& l : lines_)
    if (ScratchPopdownWindowLine* line = l.Get()) {
      if (line->index() == index) line->gameObject()->SetActive(visible);
      // Counted after the change above, so hiding the last active line leaves this false and
      // closes the list.
      any = any || line->gameObject()->activeSelf();
    }
  // The layout must be rebuilt first, because RefreshScroll reads the content's height and the
  // selected line's position from it.
  if (engine::RectTransform* content = kit::Ref(view_.content, "ScratchPopdownWindow.content")) engine::LayoutRebuilder::RebuildLayoutDepthFirst(content);
  RefreshScroll();
  if (!any) Kill();
}

void ScratchPopdownWindow::RefreshScroll() {
  engine::RectTransform* content = kit::Ref(view_.content, "ScratchPopdownWindow.content");
  engine::RectTransform* view = kit::Ref(view_.scrollView, "ScratchPopdownWindow.scrollView");
  if (!content || !view) return;
  const float contentHeight = content->rect().height;
  const ScratchPopdownWindowLine* line = selected_ >= 0 ? lines_[static_cast<std::size_t>(selected_)].Get() : nullptr;
  const float lineY = line ? line->transform().localPosition().y : 0;
  const PopdownScroll scroll = PopdownScrollFor(contentHeight, lineY, view_.maxHeight);
  view->SetSizeDelta({content->rect().width, scroll.viewHeight});
  // Without a selected line only the view's size is set and the content stays where it is.
  if (line) content->SetAnchoredPosition({0, scroll.offset});
}

void ScratchPopdownWindow::SetColor(engine::Color c) {
  if (engine::Image* a = view_.arrow.Get()) a->SetColor(c);
  if (engine::Image* b = kit::Ref(view_.body, "ScratchPopdownWindow.body")) b->SetColor(c);
}

void ScratchPopdownWindow::Kill() {
  if (killed_) return;
  // Set before Toggle, so a call that comes back here while the drop-down closes returns at once.
  killed_ = true;
  if (ScratchPopdown* p = popdown()) p->Toggle(false);
  engine::Destroy(gameObject());
}
