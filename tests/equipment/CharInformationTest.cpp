/*
 * Checks what the character sheet shows and when it closes. The fixture fills the app's tables
 * with one hero and one weapon, wires a sheet to its images and texts, and can start a small
 * battle that spawns a hero. Tests then open the sheet through DialogExtension and read its texts,
 * icons and the shared open-dialog state. Equipped levels come from UserData and live values from
 * the hero and static fields of Player, so all of these must be set before the sheet opens,
 * because it fills itself only then.
 */
#include <memory>

#include "ScreenFixture.h"
#include "battle/AnimationHelper.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "core/AppManager.h"
#include "engine/Sprite.h"
#include "equipment/CharInformation.h"
#include "ui/DialogExtension.h"

namespace {

using Tab = TabInventoryId;

class CharInformationTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::GameObject* appObject = engine::GameObject::Create("app");
        // Kept inactive while being set up, so that the component sees load_default_assets as
        // false when it wakes and the small tables below are not replaced by the default ones.
        appObject->SetActive(false);
        app = appObject->AddComponent<AppManager>();
        app->load_default_assets = false;
        appObject->SetActive(true);
        PlayerStats hero;
        hero.id = 1;
        hero.min_dmg = 10;
        hero.max_dmg = 12;
        hero.def = 5;
        hero.hp = 120.f;
        hero.spd = 1.25f;
        hero.block_change = 0.125f;
        hero.leech_life = 0.1f;
        hero.crit_rate = 0.05f;
        hero.crit_damage = 1.5f;
        app->player_stats = {std::make_shared<const PlayerStats>(hero)};
        Weapons sword;
        // The level is the key: a test that equips weapon level 2 gets this entry's damage of 7 to
        // 9.
        sword.lvl = 2;
        sword.mindmg = 7;
        sword.maxdmg = 9;
        app->weapons_data = {std::make_shared<const Weapons>(sword)};

        engine::GameObject* go = engine::GameObject::Create("sheet");
        go->SetActive(false);
        engine::GameObject* content = engine::GameObject::Create("content", go->transform());
        // The part of the sheet that is shown and hidden. It starts inactive, so the dialog begins
        // closed although the object holding the component is active.
        content->SetActive(false);
        sheet = go->AddComponent<CharInformation>();
        sheet->transform_ui = engine::Ref<engine::Transform>(content->transform());
        sheet->weapon = engine::Ref<engine::Image>(ImageAt("w", 0, 0, 96, 96));
        sheet->armor = engine::Ref<engine::Image>(ImageAt("a", 100, 0, 96, 96));
        sheet->shield = engine::Ref<engine::Image>(ImageAt("s", 200, 0, 96, 96));
        sheet->trinket = engine::Ref<engine::Image>(ImageAt("t", 300, 0, 96, 96));
        // Goes through the addresses of the eight text fields so that each gets a Text of its own;
        // a field left out would stay unset when the sheet writes its stats.
        for (auto* text : {&sheet->txt_dmg, &sheet->txt_def, &sheet->txt_block_change, &sheet->txt_crit_rate,
                           &sheet->txt_crit_damage, &sheet->txt_spd, &sheet->txt_leech_life, &sheet->txt_hp}) {
            *text = engine::Ref<engine::Text>(TextAt("line"));
        }
        // A sprite name is the prefix plus the level in two digits, so level 2 gives "weapon_02".
        sheet->weapon_icon.PrefixName = "weapon_";
        sheet->armor_icon.PrefixName = "armor_";
        sheet->shield_icon.PrefixName = "shield_";
        sheet->trinket_icon.PrefixName = "trinket_";
        go->SetActive(true);
    }

    // Builds a battle with only the parts needed to spawn a hero and waits up to 10 frames for it.
    // The result is null if none appears, so callers that use the hero check it first.
    Player* StartBattle() {
        engine::GameObject* go = engine::GameObject::Create("battle");
        go->SetActive(false);
        auto* gm = go->AddComponent<GameManager>();
        // The seventh character tells the two names apart, 'e' in spawn_enemy and 'h' in
        // spawn_hero, and picks which field receives the transform.
        for (const char* name : {"spawn_enemy", "spawn_hero"}) {
            engine::GameObject* spawn = engine::GameObject::Create(name, go->transform());
            (name[6] == 'e' ? gm->transform_spawn_enemies : gm->transform_spawn_player) =
                engine::Ref<engine::Transform>(spawn->transform());
        }
        // Makes the hero in code, under the parent the game manager passes. The helper is added
        // first so that the player can be linked to it at once.
        gm->playerTemplate = [](engine::Transform* parent) {
            engine::GameObject* hero = engine::GameObject::Create("hero", parent);
            auto* helper = hero->AddComponent<AnimationHelper>();
            hero->AddComponent<Player>()->animation_helper = engine::Ref<AnimationHelper>(helper);
            return hero;
        };
        go->SetActive(true);
        world->StepUntil([gm] { return gm->GetPlayer() != nullptr; }, 10);
        return gm->GetPlayer();
    }

    AppManager* app = nullptr;
    CharInformation* sheet = nullptr;
};

TEST_F(CharInformationTest, ShowsEquippedIconsAndEveryStatInItsFormat) {
    Player* hero = StartBattle();
    ASSERT_NE(hero, nullptr);
    // The saved levels choose the icons; AddData below gives the hero the weapon's damage. Both
    // are set to 2 so that icon and numbers agree.
    UserData::Instance->weapon_equipment_char_level = 2;
    UserData::Instance->shield_equipment_char_level = 3;
    hero->AddData(Tab::Weapons, 2);
    Player::CURRENT_HP = 85.5f;
    Player::PHYSIC_DEFENSE.BaseValue = 5.5f;

    DialogExtension::EnableDialog(DialogEnum::DialogId::CharInfor);
    EXPECT_TRUE(sheet->IsEnabled());
    EXPECT_TRUE(DialogExtension::IsDialogEnabled());
    EXPECT_TRUE(sheet->weapon->enabled());
    EXPECT_EQ(sheet->weapon->sprite()->name, "weapon_02");
    EXPECT_EQ(sheet->shield->sprite()->name, "shield_03");
    EXPECT_FALSE(sheet->armor->enabled());  // an empty slot shows nothing
    EXPECT_FALSE(sheet->trinket->enabled());

    EXPECT_EQ(sheet->txt_dmg->text(), "17 - 21");  // base 10 - 12 plus the weapon's 7 - 9
    EXPECT_EQ(sheet->txt_def->text(), "6");        // 5.5 as a whole number, halves away from zero
    EXPECT_EQ(sheet->txt_spd->text(), "1.25");
    // Rates are stored as fractions and shown times 100 without trailing zeros: 0.125 gives 12.5%
    // and 0.1 gives 10%.
    EXPECT_EQ(sheet->txt_block_change->text(), "12.5%");
    EXPECT_EQ(sheet->txt_leech_life->text(), "10%");
    EXPECT_EQ(sheet->txt_crit_rate->text(), "5%");
    EXPECT_EQ(sheet->txt_crit_damage->text(), "150%");
    EXPECT_EQ(sheet->txt_hp->text(), "85.5 / 120.0");

    // A snapshot: a later equip changes nothing until it opens again.
    hero->AddData(Tab::Weapons, 0);
    EXPECT_EQ(sheet->txt_dmg->text(), "17 - 21");
    // The first toggle closes the sheet and the second opens it again, which reads the stats
    // afresh: without the weapon only the base 10 to 12 remains.
    DialogExtension::ToggleDialog(DialogEnum::DialogId::CharInfor);
    DialogExtension::ToggleDialog(DialogEnum::DialogId::CharInfor);
    EXPECT_EQ(sheet->txt_dmg->text(), "10 - 12");
}

TEST_F(CharInformationTest, WithoutAHeroItClosesAtOnceAndLeavesNoDialogOpen) {
    UserData::Instance->armor_equipment_char_level = 4;
    DialogExtension::EnableDialog(DialogEnum::DialogId::CharInfor);
    EXPECT_FALSE(sheet->IsEnabled());
    EXPECT_FALSE(sheet->transform_ui->gameObject()->activeSelf());
    // Otherwise the inventory would ignore every touch behind a dialog nobody sees.
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
    // The icons are filled from the saved levels before the missing hero closes the sheet, so the
    // sprite is set even though nothing stays on screen.
    EXPECT_EQ(sheet->armor->sprite()->name, "armor_04");
}

TEST_F(CharInformationTest, CloseButtonClosesTheSheet) {
    StartBattle();
    DialogExtension::EnableDialog(DialogEnum::DialogId::CharInfor);
    ASSERT_TRUE(sheet->IsEnabled());
    // Closing has to clear the shared dialog state as well as hide the sheet, so both are checked.
    sheet->InteractClose();
    EXPECT_FALSE(sheet->IsEnabled());
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
}

}  // namespace
