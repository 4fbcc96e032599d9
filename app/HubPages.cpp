/*
 * Keeps one content builder per page number in a shared map that is emptied through the
 * static-state registrar.
 */
#include "app/HubPages.h"

#include <map>

#include "engine/core/StaticState.h"

namespace hub {
namespace {

// Created on first use, so start-up code may register builders in any order.
std::map<int, PageContentBuilder>& Builders() {
  static std::map<int, PageContentBuilder> builders;
  return builders;
}
const engine::StaticState::Registrar kRegistered("app.hub_pages", [] { Builders().clear(); });

}  // namespace

void SetPageContent(int page, PageContentBuilder builder) {
  if (builder) Builders()[page] = std::move(builder);
  else Builders().erase(page);
}

// The reference lasts only until that page's builder is replaced or cleared.
const PageContentBuilder& PageContent(int page) {
  static const PageContentBuilder none;
  auto it = Builders().find(page);
  return it == Builders().end() ? none : it->second;
}

}  // namespace hub
