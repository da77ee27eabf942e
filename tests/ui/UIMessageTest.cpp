/*
 * Tests the message popup, the equipment card and the boss banner of UIMessage, reached through
 * the static MessageExtension calls, and the safe-area anchoring of UIHelper. The fixture wires a
 * UIMessage by hand; tests then trigger a panel, advance the world's clock and look at whether its
 * root is active and what its texts say. Times are chosen just before and just after each expected
 * change, so altering an animation length in UIMessage means revisiting them.
 */
#include <gtest/gtest.h>

#include "core/AppManager.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "HeadlessWorld.h"
#include "texts/AppLanguages.h"
#include "ui/MessageExtension.h"
#include "ui/UIHelper.h"
#include "ui/UIMessage.h"

namespace {

// Length of one frame, added to or taken from a wait to land clearly on one side of an animation's
// end.
constexpr float kStep = engine::testing::HeadlessWorld::kStep;

class UIMessageTest : public ::testing::Test {
protected:
    // Keeps the UIMessage object inactive until its references are filled in, so the component
    // does not start with empty ones.
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("UIMessage");
        go->SetActive(false);
        ui = go->AddComponent<UIMessage>();
        // Creates an inactive root with a "panel" child and stores both through the reference
        // parameters. The root is what gets shown and hidden, the child is what scales; the
        // child's object is returned so that texts can be attached below it.
        auto panel = [&](const char* name, engine::Ref<engine::Transform>& root, engine::Ref<engine::Transform>& p) {
            engine::GameObject* r = engine::GameObject::Create(name, go->transform());
            r->SetActive(false);
            root = engine::Ref<engine::Transform>(r->transform());
            p = engine::Ref<engine::Transform>(engine::GameObject::Create("panel", r->transform())->transform());
            return p->gameObject();
        };
        auto text = [](engine::GameObject* parent) {
            return engine::Ref<engine::Text>(engine::GameObject::Create("text", parent->transform())->AddComponent<engine::Text>());
        };
        engine::GameObject* message = panel("message", ui->transform_ui_message, ui->panel_message);
        ui->text_message = text(message);
        engine::GameObject* card = panel("card", ui->transform_ui_information, ui->panel_information);
        ui->text_ability_message = text(card);
        ui->text_damage = text(card);
        ui->text_def = text(card);
        ui->text_block_change = text(card);
        ui->text_level = text(card);
        ui->text_hp = text(card);
        ui->icon_item = engine::Ref<engine::Image>(engine::GameObject::Create("icon", card->transform())->AddComponent<engine::Image>());
        // The returned panel object is dropped because the banner gets no texts here.
        panel("boss", ui->transform_warning_boss, ui->panel_warning_boss);
        go->SetActive(true);
    }

    bool MessageShown() const { return ui->transform_ui_message->gameObject()->activeSelf(); }

    engine::testing::HeadlessWorld world;
    UIMessage* ui = nullptr;
};

TEST_F(UIMessageTest, AShortMessagePopsHoldsAboutASecondAndHides) {
    MessageExtension::DisplayMessage("Hello");
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(ui->text_message->text(), "Hello");
    // The root is active at once, but the panel starts at scale 0 and grows to 1 during the 0.1 s
    // pop-in.
    EXPECT_FLOAT_EQ(ui->panel_message->localScale().x, 0.f);
    world.Advance(0.1f + kStep);
    EXPECT_FLOAT_EQ(ui->panel_message->localScale().x, 1.f);
    // Total time is now 1.1 s less one frame, just before the message may go. The next 0.15 s
    // brings it to about 1.25 s, when it must be hidden.
    world.Advance(1.f - 2 * kStep);
    EXPECT_TRUE(MessageShown());
    world.Advance(0.15f);
    EXPECT_FALSE(MessageShown());
}

TEST_F(UIMessageTest, ANewMessageReplacesTheOneOnScreen) {
    MessageExtension::DisplayMessage("first");
    world.Advance(0.5f);
    MessageExtension::MessageFullInventory(TabInventoryId::Shield);
    EXPECT_EQ(ui->text_message->text(), AppLanguages::Text_Not_Space_Shield);
    // That is 1.4 s after the first message, whose own hide would have fired by now. The panel
    // staying up shows that the replacement restarted the timing instead of inheriting the old
    // one.
    world.Advance(0.9f);  // past the moment the first message would have gone
    EXPECT_TRUE(MessageShown());
    world.Advance(0.35f);  // about 1.2 s after the second
    EXPECT_FALSE(MessageShown());
}

TEST_F(UIMessageTest, MessageTextsOfInventoriesAndCurrencies) {
    // One number is cast to both enums, so each row holds two unrelated expectations: 3 means the
    // shield tab for inventories but coins for currencies. Values without a text of their own,
    // such as 0 in both and 4 for currencies, fall back to Text_Unknown.
    struct Case {
        int id;
        std::string inventory, currency;
    };
    const Case cases[] = {
        {0, AppLanguages::Text_Unknown, AppLanguages::Text_Unknown},  // Free, None
        {1, AppLanguages::Text_Not_Space_Weapon, AppLanguages::Text_Ad_Not_Available},
        {2, AppLanguages::Text_Not_Space_Armor, AppLanguages::Text_Not_Enough_Gem},
        {3, AppLanguages::Text_Not_Space_Shield, AppLanguages::Text_Not_Enough_Coin},
        {4, AppLanguages::Text_Not_Space_Trinket, AppLanguages::Text_Unknown},
    };
    for (const Case& c : cases) {
        MessageExtension::MessageFullInventory(static_cast<TabInventoryId>(c.id));
        EXPECT_EQ(ui->text_message->text(), c.inventory) << c.id;
        MessageExtension::MessageNotCurrency(static_cast<Currency::CurrencyId>(c.id));
        EXPECT_EQ(ui->text_message->text(), c.currency) << c.id;
    }
    // Spending without enough coins explains itself through the same panel.
    SaveGame::Load();
    // A balance of 0 cannot cover the price of 10, so the spend is turned down and the coin
    // message appears.
    UserData::Instance->Coin = 0;
    AppManager::MinusCurrency(Currency::CurrencyId::Coins, 10, [] {});
    EXPECT_EQ(ui->text_message->text(), AppLanguages::Text_Not_Enough_Coin);
}

TEST_F(UIMessageTest, TheCardFillsOnceAndStaysUntilClosed) {
    EXPECT_FALSE(MessageExtension::IsEnabledInformationEquipment());
    // After the first argument come level, ability text, block, defence, lowest and highest
    // damage, and HP. Block is a fraction shown as a percentage: 0.3 becomes "30%", without the
    // rounding residue that 0.3f carries in binary.
    MessageExtension::DisplayMessage(nullptr, 7, "+5% Damage", 0.3f, 12, 4, 9, 150);
    EXPECT_TRUE(ui->transform_ui_information->gameObject()->activeSelf());
    EXPECT_EQ(ui->text_level->text(), "7");
    EXPECT_EQ(ui->text_block_change->text(), "30%");
    EXPECT_EQ(ui->text_damage->text(), "4 - 9");
    EXPECT_EQ(ui->text_def->text(), "12");
    EXPECT_EQ(ui->text_hp->text(), "150");
    EXPECT_FALSE(MessageExtension::IsEnabledInformationEquipment());  // still popping in
    world.Advance(0.1f + kStep);
    EXPECT_TRUE(MessageExtension::IsEnabledInformationEquipment());
    // A card that is already open ignores new content, so the level stays 7 until CloseMessage has
    // run.
    MessageExtension::DisplayMessage(nullptr, 8, "other", 0.125f, 1, 1, 1, 1);
    EXPECT_EQ(ui->text_level->text(), "7");  // kept its old content
    MessageExtension::CloseMessage();
    EXPECT_FALSE(ui->transform_ui_information->gameObject()->activeSelf());
    MessageExtension::DisplayMessage(nullptr, 8, "other", 0.125f, 1, 1, 1, 1);
    // Fractions of a percent are kept: 0.125 gives "12.5%", while whole values such as 30% show no
    // decimals.
    EXPECT_EQ(ui->text_block_change->text(), "12.5%");
}

// A close asked for while the card pops in (a tap shorter than the pop-in) must not be lost:
// the card closes when the pop-in ends. A new card shown meanwhile cancels that close.
TEST_F(UIMessageTest, ACloseDuringThePopInClosesTheCardWhenItEnds) {
    MessageExtension::DisplayMessage(nullptr, 3, "", 0.f, 0, 0, 0, 0);
    // Two frames are shorter than the 0.1 s pop-in, so the close arrives while the card is still
    // growing and can only be remembered.
    world.Step(2);
    MessageExtension::CloseMessage();
    EXPECT_TRUE(ui->transform_ui_information->gameObject()->activeSelf());
    world.Advance(0.1f + kStep);
    EXPECT_FALSE(ui->transform_ui_information->gameObject()->activeSelf());
    EXPECT_FALSE(MessageExtension::IsEnabledInformationEquipment());

    // Show, close and show again happen without a frame in between, so the cancelled close depends
    // on the order of the calls alone, not on elapsed time.
    MessageExtension::DisplayMessage(nullptr, 4, "", 0.f, 0, 0, 0, 0);
    MessageExtension::CloseMessage();
    MessageExtension::DisplayMessage(nullptr, 5, "", 0.f, 0, 0, 0, 0);
    world.Advance(0.1f + kStep);
    EXPECT_TRUE(ui->transform_ui_information->gameObject()->activeSelf());
    EXPECT_TRUE(MessageExtension::IsEnabledInformationEquipment());
}

TEST_F(UIMessageTest, TheBossBannerHoldsTwoSeconds) {
    MessageExtension::EnableWarningBoss();
    EXPECT_TRUE(ui->transform_warning_boss->gameObject()->activeSelf());
    // The banner is still up at 2.0 s and gone by 2.3 s, which leaves room for its animation
    // around the hold.
    world.Advance(2.f);
    EXPECT_TRUE(ui->transform_warning_boss->gameObject()->activeSelf());
    world.Advance(0.3f);
    EXPECT_FALSE(ui->transform_warning_boss->gameObject()->activeSelf());
}

// No UIMessage exists here, so both display calls have no effect. The card query answers true in
// this case, the opposite of what it says when a UIMessage exists but its card is closed.
TEST(MessageFacadeTest, WithoutAPanelTheCardCountsAsShown) {
    engine::testing::HeadlessWorld world;
    MessageExtension::DisplayMessage("nobody listens");
    MessageExtension::EnableWarningBoss();
    EXPECT_TRUE(MessageExtension::IsEnabledInformationEquipment());
}

TEST(UIHelperTest, AnchorsTheContentToTheSafeArea) {
    engine::testing::HeadlessWorld world;
    // The area is given as x, y, width and height in pixels. Anchors are fractions of the 720 x
    // 1280 screen: the lower edge is 64 / 1280 = 0.05, and the upper edge is (64 + 1180) / 1280 =
    // 1244 / 1280.
    engine::Screen::SetSafeArea({0.f, 64.f, 720.f, 1180.f});
    engine::GameObject* go = engine::GameObject::Create("Canvas");
    // The helper needs its zone reference before it becomes active, since the anchors are checked
    // right after activation with no frame stepped.
    go->SetActive(false);
    engine::RectTransform* zone = engine::RectTransform::Create("zone", go->transform());
    auto* helper = go->AddComponent<UIHelper>();
    helper->transform_for_zone_safe = engine::Ref<engine::RectTransform>(zone);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(zone->anchorMin().x, 0.f);
    EXPECT_FLOAT_EQ(zone->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(zone->anchorMax().x, 1.f);
    EXPECT_FLOAT_EQ(zone->anchorMax().y, 1244.f / 1280.f);
    // The safe area is static state and would carry over into later tests in the same process. The
    // checks above use EXPECT, which does not leave the test on failure, so this line is still
    // reached.
    engine::Screen::Reset();
}

}  // namespace
