#include <memory>

#include "ScreenFixture.h"
#include "core/AppManager.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "equipment/UIMid.h"
#include "services/FitImageRender.h"
#include "ui/DialogBase.h"
#include "ui/DialogExtension.h"

namespace {

using Tab = TabInventoryId;

class UIMidTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::GameObject* appObject = engine::GameObject::Create("app");
        appObject->SetActive(false);
        app = appObject->AddComponent<AppManager>();
        app->load_default_assets = false;
        appObject->SetActive(true);
        Armor armor12;
        armor12.lvl = 12;
        armor12.def = 30;
        app->armor_data = {std::make_shared<const Armor>(armor12)};
    }

    // Four bags in a row and the delete icon, 100 px apart (1 world unit), as the scene lays
    // them out; `half` is the hit boxes' half size in world units.
    UIMid* Make(float half = 0.4f) {
        engine::GameObject* go = engine::GameObject::Create("mid");
        go->SetActive(false);
        auto* mid = go->AddComponent<UIMid>();
        mid->half_width_bag_icon = half;
        mid->half_height_bag_icon = half;
        // Canvas x 100, 200, 300, 400 (world x -2.6 .. 0.4) at canvas y 640 (world y 0).
        mid->image_icon_weapons = engine::Ref<engine::Image>(ImageAt("weapon", 60, 600, 80, 80));
        mid->image_icon_armor = engine::Ref<engine::Image>(ImageAt("armor", 160, 600, 80, 80));
        mid->image_icon_shield = engine::Ref<engine::Image>(ImageAt("shield", 260, 600, 80, 80));
        mid->image_icon_trinkets = engine::Ref<engine::Image>(ImageAt("trinket", 360, 600, 80, 80));
        mid->deleteIcon = engine::Ref<engine::Image>(ImageAt("delete", 460, 600, 80, 80));
        mid->weapon_icons.PrefixName = "weapon_";
        mid->armor_icons.PrefixName = "armor_";
        mid->shield_icons.PrefixName = "shield_";
        mid->trinket_icons.PrefixName = "trinket_";
        go->SetActive(true);
        return mid;
    }

    AppManager* app = nullptr;
};

TEST_F(UIMidTest, StartShowsTheSavedSlotsAndReadsTheBagPositions) {
    UserData::Instance->weapon_equipment_char_level = 3;
    UIMid* mid = Make();
    EXPECT_TRUE(mid->image_icon_weapons->enabled());
    ASSERT_NE(mid->image_icon_weapons->sprite(), nullptr);
    EXPECT_EQ(mid->image_icon_weapons->sprite()->name, "weapon_03");
    EXPECT_FALSE(mid->image_icon_armor->enabled());
    EXPECT_FALSE(mid->image_icon_trinkets->enabled());

    const engine::Vec3 weapon = mid->GetBagPosition(Tab::Weapons);
    EXPECT_NEAR(weapon.x, -2.6f, 1e-4f);
    EXPECT_NEAR(weapon.y, 0.f, 1e-4f);
    EXPECT_NEAR(mid->GetBagPosition(Tab::Trinket).x, 0.4f, 1e-4f);
    EXPECT_NEAR(mid->GetDeletePosition().x, 1.4f, 1e-4f);
    const engine::Vec3 none = mid->GetBagPosition(Tab::None);
    EXPECT_EQ(none.x, 0.f);
    EXPECT_EQ(none.y, 0.f);
}

TEST_F(UIMidTest, EquippingShowsPopsAndSavesAndTakingOutHides) {
    UIMid* mid = Make();
    engine::Image* bag = mid->image_icon_armor.get();
    mid->SetEquipment(Tab::Armor, 12);
    EXPECT_EQ(UserData::Instance->armor_equipment_char_level, 12);
    EXPECT_EQ(mid->GetLevelEquipment(Tab::Armor), 12);
    EXPECT_TRUE(bag->enabled());
    ASSERT_NE(bag->sprite(), nullptr);
    EXPECT_EQ(bag->sprite()->name, "armor_12");
    ASSERT_NE(mid->ArmorInfo(), nullptr);
    EXPECT_EQ(mid->ArmorInfo()->def, 30);
    EXPECT_GT(bag->transform()->localScale().x, 1.f);  // the pop starts enlarged
    world->Advance(0.2f);
    EXPECT_FLOAT_EQ(bag->transform()->localScale().x, 1.f);

    mid->SetEquipment(Tab::Armor, 0);
    EXPECT_EQ(UserData::Instance->armor_equipment_char_level, 0);
    EXPECT_FALSE(bag->enabled());
    EXPECT_EQ(mid->ArmorInfo(), nullptr);

    // A level without a record still shows its icon and keeps no record; other ids do nothing.
    mid->SetEquipment(Tab::Weapons, 2);
    EXPECT_EQ(mid->image_icon_weapons->sprite()->name, "weapon_02");
    EXPECT_EQ(mid->WeaponInfo(), nullptr);
    mid->SetEquipment(Tab::None, 5);
    EXPECT_EQ(mid->GetLevelEquipment(Tab::None), 0);
}

TEST_F(UIMidTest, TheBagImageIsFittedIntoItsBox) {
    UIMid* mid = Make();
    auto* fit = mid->image_icon_shield->gameObject()->AddComponent<FitImageRender>();
    fit->size = {64.f, 64.f};
    mid->SetEquipment(Tab::Shield, 1);  // a 128 px icon
    const engine::Vec2 size = mid->image_icon_shield->rectTransform()->size();
    EXPECT_FLOAT_EQ(size.x, 64.f);
    EXPECT_FLOAT_EQ(size.y, 64.f);
}

TEST_F(UIMidTest, HitBoxesAreOpenAndOverlapsGoToArmorThenTrinketShieldWeapons) {
    // Half size 1.6: around world x -2.6 (weapons), -1.6 (armor), -0.6 (shield), 0.4 (trinket),
    // so several boxes hold the same point.
    UIMid* mid = Make(1.6f);
    struct Case {
        float x, y;
        Tab bag;
    };
    const Case cases[] = {
        {-1.0f, 0.f, Tab::Armor},    // in all four boxes
        {-1.f, 1.59f, Tab::Armor},   // near the top edge, still inside
        {0.05f, 0.f, Tab::Trinket},  // past armor's right edge (0.0), in trinket, shield
        {-3.3f, 0.f, Tab::Weapons},  // only the weapon box
        {-4.25f, 0.f, Tab::None},    // left of every box
        {-1.f, 1.6f, Tab::None},     // on the top edge: the boxes are open
        {1.8f, 0.f, Tab::Trinket},
        {2.0f, 0.f, Tab::None},
    };
    for (const Case& c : cases) {
        const engine::Vec3 p{c.x, c.y, 0.f};
        EXPECT_EQ(mid->GetBagInventoryId(p), c.bag) << "at " << c.x << ", " << c.y;
        EXPECT_EQ(mid->IsTouchBagEquipment(p), c.bag != Tab::None);
        if (c.bag != Tab::None) {
            EXPECT_TRUE(mid->IsTouchBagEquipment(c.bag, p));
        }
    }
    EXPECT_TRUE(mid->IsTouchBagEquipment(Tab::Weapons, {-1.f, 0.f, 0.f}));  // each box on its own
    EXPECT_FALSE(mid->IsTouchBagEquipment(Tab::None, {-1.f, 0.f, 0.f}));
    EXPECT_TRUE(mid->IsTouchDeleteItem({1.4f, 0.f, 0.f}));
    EXPECT_TRUE(mid->IsTouchDeleteItem({2.9f, -1.5f, 0.f}));
    EXPECT_FALSE(mid->IsTouchDeleteItem({3.0f, 0.f, 0.f}));
}

// A dialog that shows and hides its content object.
class PlainDialog : public DialogBase {};

TEST_F(UIMidTest, HeroSheetButtonTogglesItsDialogAndSettingsWithoutDialogOpensNothing) {
    UIMid* mid = Make();
    engine::GameObject* go = engine::GameObject::Create("sheet");
    go->SetActive(false);
    auto* sheet = go->AddComponent<PlainDialog>();
    sheet->dialog_id = DialogEnum::DialogId::CharInfor;
    go->SetActive(true);
    HearOnly({AudioEnums::SoundId::Fx_Touch_Button});

    mid->InteractCharInformation();
    EXPECT_TRUE(sheet->IsEnabled());
    EXPECT_TRUE(DialogExtension::IsDialogEnabled());
    EXPECT_EQ(LastSound(), Name(AudioEnums::SoundId::Fx_Touch_Button));
    mid->InteractCharInformation();
    EXPECT_FALSE(sheet->IsEnabled());

    mid->InteractSetting();  // no settings dialog registered: nothing opens
    EXPECT_FALSE(DialogExtension::IsDialogEnabled());
    EXPECT_FALSE(sheet->IsEnabled());
}

}  // namespace
