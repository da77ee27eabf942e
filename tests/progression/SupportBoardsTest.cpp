/*
 * Buys skill and gear levels through the boards of real dialogs and checks what each purchase
 * leaves behind: currency, saved level, hero modifiers or runtime values, labels and posted
 * events. The fixture supplies small tables, so the expected figures can be worked out by hand.
 * Each test makes its pools first and then the dialog, and presses by calling InteractBuy on a
 * board. Two tests also rebuild the hero or the dialog to show that effects are restored from the
 * saved levels.
 */
#include "ProgressionFixture.h"

#include "engine/Storage.h"

namespace {

using C = Currency::CurrencyId;

// Board 0 is the first table entry and board 1 the second, which is how the tests pick them.
class SupportBoardsTest : public ProgressionFixture {
protected:
    // Damage: three coin levels. Attack speed: a free level, then one paid by an ad.
    void SetUp() override {
        ProgressionFixture::SetUp();
        // A level reads {value, currency, price}. {0.10f, 3, 20} is a 10% bonus for 20 coins;
        // currency 0 is free and 1 is an ad.
        SetSkills({MakeSkill(2, {{0.05f, 3, 10}, {0.10f, 3, 20}, {0.15f, 3, 30}}),
                   MakeSkill(7, {{0.2f, 0, 0}, {0.3f, 1, 0}})});
        // Gear 1 has a single free level that halves the craft cooldown. Gear 5 adds weapon slots
        // and is paid in diamonds (currency 2), with a value that is the total added so far: level
        // 2 means two extra slots, not three.
        SetGears({MakeGear(1, {{0.5f, 0, 0}}), MakeGear(5, {{1.f, 2, 1}, {2.f, 2, 2}, {3.f, 2, 3}})});
    }

    // Counts the damage modifiers on a stat and hands back the value of the last one found. With
    // no match the value is left as it was, so callers start it at 0 and check the count as well.
    static int DamageSkillModifiers(CharacterStat& stat, float* value) {
        int n = 0;
        for (const StatModifier& m : stat.Modifiers()) {
            if (m.StatType != StatType::IncreaseDamage) continue;
            ++n;
            *value = m.Value;
            EXPECT_EQ(m.Type, StatModType::PercentMult);
        }
        return n;
    }
};

TEST_F(SupportBoardsTest, DamageLevelsReplaceTheModifierAndStopAtTheMaximum) {
    MakePools(4);
    GameManager* gm = MakeDirector();
    // The steps let the director bring up the hero, whose damage stats the purchases below must
    // change.
    Steps(2);
    ASSERT_NE(gm->GetPlayer(), nullptr);
    auto* dialog = MakeDialog<UISkill>(&UISkill::transform_content_skill);
    ASSERT_EQ(dialog->Boards().size(), 2u);
    SkillProperty* board = dialog->Boards()[0].get();
    // Never bought: level 0, the owned effect 0, the next value and price of level 1.
    EXPECT_EQ(TextOf(board->txt_lvl), "Lv.<color=#FFFDAE>0</color>");
    EXPECT_EQ(TextOf(board->txt_description), "+<color=#FFF800>0</color>% Enhanced Damage");
    EXPECT_EQ(TextOf(board->txt_next_value), "Next: <color=#FFF800>5</color>%");
    EXPECT_EQ(TextOf(board->txt_price), "10");
    EXPECT_TRUE(board->buy_btn->interactable());

    UserData::Instance->Coin = 100;
    // What must hold after each purchase. Coins start at 100 and fall by 10, 20 and 30, giving 90,
    // 70 and 40.
    struct Step {
        int coinsAfter;
        float modifier;
        const char* level;
        const char* description;
        const char* price;  // the price shown afterwards (the last one stays at the maximum)
        bool max;
    } steps[] = {
        {90, 0.05f, "Lv.<color=#FFFDAE>1</color>", "+<color=#FFF800>5</color>% Enhanced Damage", "20", false},
        {70, 0.10f, "Lv.<color=#FFFDAE>2</color>", "+<color=#FFF800>10</color>% Enhanced Damage", "30", false},
        {40, 0.15f, "Lv.<color=#FFFDAE>3</color>", "+<color=#FFF800>15</color>% Enhanced Damage", "30", true},
    };
    int level = 0;
    for (const Step& s : steps) {
        ++level;
        board->InteractBuy();
        EXPECT_EQ(UserData::Instance->Coin, s.coinsAfter) << level;
        EXPECT_EQ(UserData::Instance->GetLevelSkill(2), level);
        EXPECT_FLOAT_EQ(UserData::Instance->GetValueSkill(2), s.modifier);
        // Both ends of the damage range must carry the skill, otherwise the spread would shift
        // with each level.
        for (CharacterStat* stat : {&Player::MIN_DAMAGE, &Player::MAX_DAMAGE}) {
            float value = 0.f;
            EXPECT_EQ(DamageSkillModifiers(*stat, &value), 1) << "one skill modifier, never stacked, level " << level;
            EXPECT_FLOAT_EQ(value, s.modifier);
        }
        EXPECT_EQ(TextOf(board->txt_lvl), s.level);
        EXPECT_EQ(TextOf(board->txt_description), s.description);
        EXPECT_EQ(TextOf(board->txt_price), s.price);
        EXPECT_EQ(board->buy_btn->interactable(), !s.max);
        EXPECT_EQ(board->transform_max->gameObject()->activeSelf(), s.max);
        EXPECT_EQ(board->transform_unlock->gameObject()->activeSelf(), !s.max);
    }
    // With no further level, the next value stays on that of the last one, 0.15 shown as 15%.
    EXPECT_EQ(TextOf(board->txt_next_value), "Next: <color=#FFF800>15</color>%");
    // Saved at each purchase; every purchase was announced with its ability id.
    SaveGame::Flush();
    // The file is compared with the live data as a whole, so a purchase that changed memory
    // without being saved would show up.
    const auto saved = engine::Storage::ReadFile(SaveGame::file_path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, UserData::Instance->ToJson());
    // The vector holds three equal pairs, one per purchase; the parameter is the ability id 2, not
    // the level.
    EXPECT_EQ(events, (std::vector<std::pair<ActionEnums::ActionID, int>>(3, {ActionEnums::ActionID::RefreshAbility, 2})));

    // A new hero (the hero is rebuilt at a restart) starts with the saved level only.
    gm->InitGame();
    float value = 0.f;
    // One modifier of 0.15 is expected. Replaying all the levels would leave three of them, 0.05,
    // 0.10 and 0.15.
    EXPECT_EQ(DamageSkillModifiers(Player::MIN_DAMAGE, &value), 1);
    EXPECT_FLOAT_EQ(value, 0.15f);
}

// The cases run in order on the same data: the third needs the free level bought by the second,
// because only then is the ad level on offer. Coins must stay untouched in all three.
TEST_F(SupportBoardsTest, EachCurrencyGoesThroughTheSpendingRules) {
    MakePools(4);
    auto* dialog = MakeDialog<UISkill>(&UISkill::transform_content_skill);
    SkillProperty* damage = dialog->Boards()[0].get();
    SkillProperty* speed = dialog->Boards()[1].get();
    EXPECT_EQ(TextOf(speed->txt_price), "Free");
    struct Case {
        const char* what;
        SkillProperty* board;
        int coins;
        int levelAfter;
        // Currency ids expected in the message list: 3 when coins are short, 1 when no ad is
        // ready, empty when the purchase goes through.
        std::vector<int> messages;
    } cases[] = {
        {"coins short", damage, 9, 0, {3}},
        {"free buys at once", speed, 0, 1, {}},
        {"an ad with no ad ready: the message, nothing bought", speed, 0, 1, {1}},
    };
    for (const Case& c : cases) {
        messages.clear();
        events.clear();
        UserData::Instance->Coin = c.coins;
        c.board->InteractBuy();
        // Level() is the level on offer, one above the saved one: with nothing bought it is 1
        // while the save says 0.
        EXPECT_EQ(c.board->Level() - 1, c.levelAfter) << c.what;
        EXPECT_EQ(UserData::Instance->GetLevelSkill(c.board->GetSkill()->ability_id), c.levelAfter) << c.what;
        EXPECT_EQ(UserData::Instance->Coin, c.coins) << c.what;
        EXPECT_EQ(messages, c.messages) << c.what;
    }
    EXPECT_EQ(TextOf(speed->txt_price), "Watch");
}

TEST_F(SupportBoardsTest, GearsSetTheSlotsAndTheCraftCooldown) {
    MakePools(4);
    UserData::Instance->Diamond = 10;
    auto* dialog = MakeDialog<UIGears>(&UIGears::transform_content_skill);
    ASSERT_EQ(dialog->Boards().size(), 2u);
    GearProperty* craft = dialog->Boards()[0].get();
    GearProperty* weapon = dialog->Boards()[1].get();
    EXPECT_EQ(TextOf(weapon->txt_next_value), "Next: <color=#FFF800>5</color>");  // base 4 + 1
    // The cooldown is 6 s and the first level takes off half, so 3 s is shown.
    EXPECT_EQ(TextOf(craft->txt_next_value), "Next: <color=#FFF800>3</color>s");

    weapon->InteractBuy();
    weapon->InteractBuy();
    EXPECT_EQ(Contains::Inventory_weapon_quantity_added, 2);
    // The two levels cost 1 and 2 diamonds, so 10 becomes 7.
    EXPECT_EQ(UserData::Instance->Diamond, 7);
    // The total is the base of 4 slots plus the 2 added.
    EXPECT_EQ(TextOf(weapon->txt_description), "Increased 1 slot to Weapon Inventory. Total: <color=#FFF800>6</color>");
    craft->InteractBuy();
    EXPECT_FLOAT_EQ(Contains::time_craft_reduced, 3.f);  // half of the 6 s cooldown
    EXPECT_TRUE(craft->IsMax());
    EXPECT_FALSE(craft->buy_btn->interactable());
    using A = ActionEnums::ActionID;
    EXPECT_EQ(events, (std::vector<std::pair<A, int>>{{A::RefreshGear, 5}, {A::RefreshGear, 5}, {A::RefreshGear, 1}}));

    // The next game scene reads the saved gears when its dialog is built.
    Contains::ResetRuntimeValues();
    // The runtime values were just reset, so they can only come back from the saved levels. The
    // pools of four cover the two boards of this dialog and the two the first one still holds.
    MakeDialog<UIGears>(&UIGears::transform_content_skill);
    EXPECT_EQ(Contains::Inventory_weapon_quantity_added, 2);
    EXPECT_FLOAT_EQ(Contains::time_craft_reduced, 3.f);
}

// Two skills compete for one pooled board. The first in table order gets it, and the dialog simply
// ends up shorter instead of holding an empty board.
TEST_F(SupportBoardsTest, APoolThatRunsOutSkipsTheRemainingBoards) {
    MakePools(1);
    auto* dialog = MakeDialog<UISkill>(&UISkill::transform_content_skill);
    ASSERT_EQ(dialog->Boards().size(), 1u);
    EXPECT_EQ(dialog->Boards()[0]->GetSkill()->ability_id, 2);
}

}  // namespace
