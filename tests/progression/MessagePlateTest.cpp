// The short message of the game scene, as the scene builds it: every text the game shows there
// fits its plate, which grows with the text and stays on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSceneCanvas.h"
#include "GameScenes.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/HeadlessWorld.h"
#include "texts/AppLanguages.h"
#include "ui/UIMessage.h"

namespace {

// The half-unit slack on each of the four edges absorbs small rounding in the layout. An inner
// left edge at 9.6 passes against an outer one at 10, while 9.4 fails.
bool Inside(const engine::Rect& in, const engine::Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
           in.y + in.height <= out.y + out.height + 0.5f;
}

// One scene serves every message, so each text replaces the one before it on the same plate, and
// the checks also cover a plate that has just held a longer or shorter text.
TEST(MessagePlateTest, EveryShippedMessageFitsItsPlate) {
    engine::testing::HeadlessWorld world;
    const GameSceneCanvas scene;
    app::BuildMessages(scene.Frame("Overlays", 0.f, 1280.f));
    world.Step(2);
    UIMessage* ui = UIMessage::FindInstance();
    ASSERT_NE(ui, nullptr);
    const std::string messages[] = {
        AppLanguages::Text_max_level_item,     AppLanguages::Text_not_have_item,
        AppLanguages::Text_Not_Space_Armor,    AppLanguages::Text_Not_Space_Trinket,
        AppLanguages::Text_Not_Space_Weapon,   AppLanguages::Text_Not_Space_Shield,
        AppLanguages::Text_Not_Enough_Coin,    AppLanguages::Text_Not_Enough_Gem,
        AppLanguages::Text_Unknown,            AppLanguages::Text_Ad_Not_Available,
        AppLanguages::Text_Hero_Missing,       AppLanguages::Text_Save_Failed,
        AppLanguages::Text_Save_No_Space,      AppLanguages::Text_Save_No_Permission,
        AppLanguages::Text_Save_Unreadable,    AppLanguages::Text_Save_Restored,
        // A translation 40 % longer than the longest text.
        AppLanguages::Text_Save_Restored + " " + AppLanguages::Text_Save_Restored.substr(0, 20),
    };
    // The short height is taken from Text_Unknown alone, so that text has to stay in the list.
    // Without it shortPlate would remain 0 and the last comparison would pass for a plate of any
    // height.
    float shortPlate = 0.f, tallest = 0.f;
    for (const std::string& m : messages) {
        ui->DisplayMessage(m);
        world.Step(20);  // popped in
        engine::Text* text = ui->text_message.get();
        ASSERT_NE(text, nullptr);
        auto* label = text->GetComponent<engine::RectTransform>();
        auto* plate = ui->panel_message.get()->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_FALSE(text->truncated()) << m << " drawn as: " << text->drawnText();
        // The floor on the font size goes with the truncation check: a long text may not pass just
        // by being drawn too small to read.
        EXPECT_GE(text->drawnFontSize(), 24) << m;
        // Both rectangles are read in canvas coordinates, so they can be compared with each other
        // and with the 720 by 1280 screen whatever their parents are.
        const engine::Rect l = label->canvasRect(), p = plate->canvasRect();
        EXPECT_TRUE(Inside(l, p)) << m;
        EXPECT_TRUE(Inside(p, {0, 0, 720, 1280})) << m;
        // The drawn lines fit the label.
        EXPECT_LE(text->PreferredSize(text->drawnFontSize()).y, label->rect().height + 0.5f) << m;
        if (m == AppLanguages::Text_Unknown) shortPlate = p.height;
        tallest = std::max(tallest, p.height);
    }
    EXPECT_GT(tallest, shortPlate) << "the plate grows for long texts";
}

}  // namespace
