#pragma once
// The live panel's introduction: three pages with their pictures, reached from the hub's live page.
namespace live {

// Builds the introduction under a fresh canvas now (what the registered screen does).
void BuildOnboardingScreen();

}  // namespace live
