#pragma once

#include "core/GameIds.h"

// What the tutorial offers to the code below it (the battle director, the inventory).
class TutorialHandler {
public:
    virtual ~TutorialHandler() = default;
    virtual void ExecuteTutorial(TutorialEnums::TutorialId id) = 0;
    virtual void PostTapAnyWhere() = 0;
    // True while a tutorial's message box is up (it dims the screen and takes every press).
    virtual bool IsShowingMessage() const = 0;
};

// Entry point to the tutorial. The tutorial lives above its callers, so it installs how it is
// found; until then, or while no tutorial is in the loaded scenes, the calls do nothing.
class TutorialManagerExtension {
public:
    TutorialManagerExtension() = delete;

    using Finder = TutorialHandler* (*)();
    // The finder searches the loaded scenes each call (it never creates a tutorial).
    static void SetFinder(Finder finder);

    static void ExecuteTutorial(TutorialEnums::TutorialId id);
    // From the save data.
    static bool IsTutorialCompleted(TutorialEnums::TutorialId id);
    // A press of the pointer: the tutorial's tap flag is set and its idle count restarts.
    static void PostTapAnyWhere();
    // A tutorial message is on screen (false without a tutorial).
    static bool IsShowingMessage();
};
