#pragma once

// The game's four scenes and the builders they are made of. The scene registry of the
// executable (ScenesModule.cpp) registers BuildInitScene and the others under the scene keys.
//
// Objects whose components read scene fields at creation are built inactive, their fields set,
// and then activated: a component's creation step runs when its object first becomes active.
#include <memory>

#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {
class JobGroup;
}
struct ShopAssets;
class TutorialTargets;
class UIBottom;
class UIInventory;
class UIMid;

namespace app {

// "1.Scene-Init": the persistent services (game data, sound, the loading screen) and the
// switch on to the game scene.
void BuildInitScene();
// "2.Scene-Loading": nothing but the switch on to the game scene.
void BuildLoadingScene();
// "3.Scene-Dev": the game scene (battle and panels).
void BuildDevScene();
// Its work that needs no engine object, queued on the worker while the loading screen shows:
// the sound effects' decoding, the shop's tables and, when every frame is drawn, the images of
// the atlases its first frames draw (boss atlases stay on demand; headless runs, which draw
// only for screenshots, keep decoding at the first draw).
void PrepareDevScene(engine::JobGroup& jobs);
// "4.Scene-Empty": a camera and nothing else.
void BuildEmptyScene();

// The zones of the game screen, top to bottom; each builder below fills one of them.
struct GameScreenSlots {
    engine::RectTransform* topBar = nullptr;          // canvas y 0 - 90
    engine::RectTransform* battleArea = nullptr;      // canvas y 90 - 600 (overlays of the battle)
    engine::RectTransform* playPanel = nullptr;       // canvas y 100 - 200, over the battle
    engine::RectTransform* middlePanel = nullptr;     // canvas y 600 - 740
    engine::RectTransform* inventoryTabs = nullptr;   // canvas y 740 - 810
    engine::RectTransform* dropRegion = nullptr;      // canvas y 810 - 1120
    engine::RectTransform* bottomBar = nullptr;       // canvas y 1120 - 1280
    engine::RectTransform* overlays = nullptr;        // dialogs, messages, card, banner (on top)
    engine::Transform* battleWorld = nullptr;         // world root of the battle, centred on its zone
};

// The game screen's canvas with its zones laid out (frames only).
GameScreenSlots BuildGameScreen();
// The battle and its panels (BuildBattle, BattlePanels.h) fill battleWorld, topBar and playPanel.
// The equipment bags with the delete icon and the hero-sheet and settings buttons.
UIMid* BuildMiddlePanel(engine::RectTransform* slot);
// The four tab buttons (kind icon and counter, each under its bag) and the merge-all button.
UIInventory* BuildInventoryTabs(engine::RectTransform* slot);
void BuildDropRegion(engine::RectTransform* slot);
// The craft button with its countdown and the four dialog buttons.
UIBottom* BuildBottomBar(engine::RectTransform* slot);
// The "Undo" button a delete offers for a few seconds (hidden until then).
void BuildDeleteUndo(engine::RectTransform* slot, UIMid* mid);
// The hero sheet dialog (hidden until opened).
void BuildHeroSheet(engine::RectTransform* slot);
// The purchase manager (with the catalogue of paid offers) and the ads manager.
void BuildShopServices(const ShopAssets& assets);
// The shop dialog (hidden) with its rows, registered under the shop's dialog id.
void BuildShop(engine::RectTransform* slot, const ShopAssets& assets);
// The hero skill, gear skill and boost dialogs (hidden) with their board pools, over the screen;
// the play panel (built with the battle) shows the running boosts.
void BuildProgressionDialogs(engine::RectTransform* slot, engine::RectTransform* playPanel);
// The message panel, the item card and the boss banner (hidden), with their UIMessage.
void BuildMessages(engine::RectTransform* slot);
// The settings dialog (hidden until its button opens it) on the overlays.
void BuildSettingsDialog(engine::RectTransform* slot);
// The daily reward card, the achievements dialog with its toast, the statistics page (all
// hidden) on the overlays, and the buttons of the first two at the battle's top right corner.
void BuildRewards(engine::RectTransform* overlays, engine::RectTransform* battleArea);
// The question before a large diamond spend (hidden), over everything else of the overlays.
void BuildConfirmSpend(engine::RectTransform* overlays);
// The settings dialog's rows for numbers, spending and the statistics page, from panel y `y`
// (330 px).
void BuildPlaySettingsRows(engine::Transform* panel, float y);
// The "While you were away" card (hidden until an absence pays), under the messages.
void BuildOfflineCard(engine::RectTransform* slot);
// The tutorial on its own canvas, pointing at what `targets` answers for (may be empty).
void BuildTutorial(std::unique_ptr<TutorialTargets> targets);

}  // namespace app
