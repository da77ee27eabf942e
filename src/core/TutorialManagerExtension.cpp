/*
 * Passes tutorial calls to the handler the registered finder returns at that moment and does
 * nothing when there is none.
 */
#include "core/TutorialManagerExtension.h"

#include "core/UserData.h"

namespace {
TutorialManagerExtension::Finder g_finder = nullptr;

TutorialHandler* Find() { return g_finder ? g_finder() : nullptr; }
}  // namespace

void TutorialManagerExtension::SetFinder(Finder finder) { g_finder = finder; }

void TutorialManagerExtension::ExecuteTutorial(TutorialEnums::TutorialId id) {
    if (TutorialHandler* t = Find()) t->ExecuteTutorial(id);
}

// Reads the user data, not the handler, so it works without one; with no UserData instance the
// answer is false.
bool TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId id) {
    return UserData::Instance && UserData::Instance->IsTutorialCompleted(static_cast<int>(id));
}

bool TutorialManagerExtension::IsShowingMessage() {
    const TutorialHandler* t = Find();
    return t != nullptr && t->IsShowingMessage();
}

void TutorialManagerExtension::PostTapAnyWhere() {
    if (TutorialHandler* t = Find()) t->PostTapAnyWhere();
}
