#include "blocks/catalogue/ScratchLook.h"

#include <algorithm>

#include "blocks/catalogue/ScratchBodyWidth.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchVariable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Theme.h"
#include "ui/matrix/LedScreenCode.h"

namespace ScratchLook {
namespace {

constexpr float Padding = 12, Spacing = 8;
constexpr float PictureSide = 32;  // a picture field's pixels, whatever their number

const char* BodySprite(BlockShape shape) {
  switch (shape) {
    case BlockShape::Event: return "block_plain";
    case BlockShape::Number: return "reporter_number";
    case BlockShape::Boolean: return "reporter_boolean";
    case BlockShape::String: return "reporter_string";
    default: return "block_stack";
  }
}

engine::RectTransform* RectOf(engine::GameObject* o) { return o ? o->rectTransform<engine::RectTransform>() : nullptr; }

engine::HorizontalLayoutGroup* Fitting(engine::GameObject* o, bool fitHeight) {
  auto* group = o->GetComponent<engine::HorizontalLayoutGroup>();
  if (!group) group = o->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  auto* fitter = o->AddComponent<engine::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  if (fitHeight) fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  return group;
}

// A piece drawn outside `parent`'s rectangle, at its top or bottom edge, `x` units from its left.
engine::Image* Outside(engine::GameObject* parent, const char* name, const char* sprite, engine::Vector2 size, engine::Color colour,
                       float x, bool below) {
  engine::GameObject* o = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* rect = RectOf(o);
  rect->SetAnchors({0, below ? 0.0f : 1.0f}, {0, below ? 0.0f : 1.0f});
  rect->SetPivot({0, below ? 1.0f : 0.0f});
  rect->SetSizeDelta(size);
  // A unit over the edge, so that no seam shows between the piece and the body.
  rect->SetAnchoredPosition({x, below ? 1.0f : -1.0f});
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(UiSprites::Get(sprite));
  image->SetColor(colour);
  image->raycastTarget = false;
  o->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  return image;
}

}  // namespace

void Body(engine::GameObject* block, BlockShape shape, engine::Color colour) {
  auto* body = block->AddComponent<engine::Image>();
  body->SetSprite(UiSprites::Get(BodySprite(shape)));
  body->SetType(engine::ImageType::Sliced);
  body->SetColor(colour);
  if (shape == BlockShape::Number || shape == BlockShape::Boolean || shape == BlockShape::String) {
    Fitting(block, true)->SetPadding({0, 0, 0, 0});
    return;
  }
  if (shape == BlockShape::Event) Outside(block, "Cap", "block_cap", {80, 20}, colour, 0, false);
  // The tab into the next block's notch: below the body, or below an arm's foot (the arm, see Arm,
  // draws its own), and the inner stack's tab where the arm begins.
  if (shape == BlockShape::Single || shape == BlockShape::Event) Tab(block, colour, NotchX);
  if (shape == BlockShape::Double || shape == BlockShape::Triple) Tab(block, colour, ScratchBlock::ArmIndent + NotchX);
}

void Tab(engine::GameObject* above, engine::Color colour, float x) { Outside(above, "Tab", "block_tab", {22, 7}, colour, x, true); }

void Row(engine::GameObject* row, bool reporter, engine::Color colour) {
  auto* rect = RectOf(row);
  // Rows below the first (the "else" row) sit below an arm, on their own piece of body.
  if (!reporter && row->name() != "row 0") {
    auto* body = row->AddComponent<engine::Image>();
    body->SetSprite(UiSprites::Get("block_plain"));
    body->SetType(engine::ImageType::Sliced);
    body->SetColor(colour);
    Tab(row, colour, ScratchBlock::ArmIndent + NotchX);  // into the "else" stack
  }
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({100, RowHeight});
  auto* group = Fitting(row, false);
  group->SetPadding({static_cast<int>(reporter ? 4 : Padding), static_cast<int>(reporter ? 4 : Padding), 0, 0});
  group->SetSpacing(Spacing);
  group->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  if (reporter)
    row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(FieldHeight);
  else
    row->AddComponent<ScratchBodyWidth>();
}

void Part(engine::GameObject* part, const std::string& sprite, engine::Color tint) {
  auto* group = Fitting(part, true);
  group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  if (!sprite.empty()) {
    group->SetPadding({10, 10, 4, 4});
    auto* image = part->AddComponent<engine::Image>();
    image->SetSprite(UiSprites::Get(sprite));
    image->SetType(engine::ImageType::Sliced);
    image->SetColor(tint);
    auto* size = part->AddComponent<engine::LayoutElement>();
    size->SetMinWidth(FieldHeight);
    size->SetMinHeight(FieldHeight);
  }
}

void Icon(engine::GameObject* part) {
  auto* size = part->AddComponent<engine::LayoutElement>();
  size->SetPreferredWidth(RowHeight - 4);
  size->SetPreferredHeight(RowHeight - 4);
  RectOf(part)->SetSizeDelta({RowHeight - 4, RowHeight - 4});
}

void FillIcon(engine::GameObject* picture) {
  auto* rect = RectOf(picture);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
}

engine::GameObject* TapArea(engine::GameObject* part) {
  // Wide enough that the square reaches no further than the gaps to the parts beside it.
  const float width = TapSide - 2 * Spacing;
  if (auto* size = part->GetComponent<engine::LayoutElement>()) size->SetPreferredWidth(width);
  RectOf(part)->SetSizeDelta({width, RectOf(part)->sizeDelta().y});
  engine::GameObject* area = engine::GameObject::CreateWith<engine::RectTransform>("TapArea", part);
  auto* rect = RectOf(area);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({TapSide, TapSide});
  area->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  return area;
}

LedScreenCode* Picture(engine::GameObject* part, int size) {
  // The part's group sizes the box; the pixels sit about its centre.
  engine::GameObject* box = engine::GameObject::CreateWith<engine::RectTransform>("Picture", part);
  auto* layout = box->AddComponent<engine::LayoutElement>();
  layout->SetMinWidth(PictureSide);
  layout->SetMinHeight(PictureSide);
  box->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  // Dark behind the pixels, as on the robot, so the lit ones stand out.
  auto* back = box->AddComponent<engine::Image>();
  back->SetColor(kit::Palette::Navy());
  box->SetActive(false);
  engine::GameObject* pixels = engine::GameObject::CreateWith<engine::RectTransform>("Pixels", box);
  RectOf(pixels)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  RectOf(pixels)->SetSizeDelta({0, 0});
  auto* painter = LedScreenCode::AddPainter(pixels, size, PictureSide / static_cast<float>(size));
  box->SetActive(true);
  return painter;
}

void Label(engine::Text* label, bool onField) {
  label->SetFontSize(FontSize);
  label->SetColor(onField ? kit::Tint::BlockFieldInk : engine::Color::White());
  label->raycastTarget = false;
}

void Arm(engine::GameObject* arm, engine::Color colour, bool last) {
  auto* rect = RectOf(arm);
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({ScratchBlock::ArmIndent, 112});
  auto* bar = arm->AddComponent<engine::Image>();
  bar->SetSprite(UiSprites::Get("block_arm"));
  bar->SetType(engine::ImageType::Sliced);
  bar->SetColor(colour);
  // The foot closes the arm below the inner stack.
  engine::GameObject* foot = engine::GameObject::CreateWith<engine::RectTransform>("foot", arm);
  auto* frect = RectOf(foot);
  frect->SetAnchors({0, 0}, {0, 0});
  frect->SetPivot({0, 0});
  frect->SetSizeDelta({160, 36});
  auto* image = foot->AddComponent<engine::Image>();
  image->SetSprite(UiSprites::Get("block_plain"));
  image->SetType(engine::ImageType::Sliced);
  image->SetColor(colour);
  if (last) Tab(foot, colour, NotchX);  // the block below hangs under the last foot
}

void Finish(ScratchElement& block, bool layOut) {
  if (dynamic_cast<ScratchBlock*>(&block)) {
    auto* body = RectOf(block.gameObject());
    body->SetSizeDelta({body->sizeDelta().x, RowHeight + 2});
    if (!block.content.empty())
      if (auto* row0 = RectOf(block.content[0].Get())) row0->SetAnchoredPosition({0, -1});
  }
  if (layOut && !ScratchElement::Held(*block.gameObject())) LayOut(block);
}

void LayOut(ScratchElement& block) {
  if (dynamic_cast<ScratchBlock*>(&block)) {
    ScratchBodyWidth::LayOut(block);
    ScratchBodyWidth::Fit(block);
  } else if (auto* body = RectOf(block.gameObject())) {
    // A reporter's own group holds its rows: one rebuild lays out all of it.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(body);
  }
}

}  // namespace ScratchLook
