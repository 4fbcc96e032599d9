#pragma once
// What a project page of the hub lists. The editors sit above the app shell (their project lists
// build on its library), so each hands the hub a builder of its page's content at start-up; a page
// without one shows an inviting empty card.
#include <functional>

#include "engine/scene/GameObject.h"

namespace hub {

// Fills `content`, a rectangle below the page's header that takes the rest of the page.
using PageContentBuilder = std::function<void(engine::GameObject* content)>;

// Sets (or, with an empty builder, clears) the builder of hub page `page` (handover's page names).
void SetPageContent(int page, PageContentBuilder builder);
// The builder of `page`; empty when none is set.
const PageContentBuilder& PageContent(int page);

}  // namespace hub
