/*
 * Extends the battle fixture with what the skill, gear and boost boards need in order to run
 * without the shipped assets. SetUp creates the registry, pool and UI objects, registers board
 * templates built in code, and hooks up the recorders. A test then fills the skill or gear table,
 * calls MakePools, and only after that makes a dialog, because the dialog takes its boards from
 * those pools. What a purchase causes comes back through two lists: currency messages and refresh
 * events, both in the order they happened.
 */
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "../battle/BattleFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "progression/Boost.h"
#include "progression/BoostProperty.h"
#include "progression/GearProperty.h"
#include "progression/SkillProperty.h"
#include "progression/UIGears.h"
#include "progression/UISkill.h"
#include "progression/UIPlay.h"
#include "services/PoolGlobal.h"
#include "services/PoolGlobalComponent.h"
#include "services/PoolGlobalRegister.h"
#include "ui/Dialog.h"
#include "ui/DialogExtension.h"
#include "ui/UIGame.h"

// The battle fixture with the progression dialogs: small skill, gear and boost tables, board
// templates carrying only the fields the boards write, their pools, the dialog registry and a
// play panel. Every event posted is recorded.
class ProgressionFixture : public BattleFixture {
protected:
    // The base SetUp must run first: Listen goes through the dispatcher instance and the Set
    // methods through app, and neither is created here.
    void SetUp() override {
        BattleFixture::SetUp();
        engine::GameObject::Create("dialogs")->AddComponent<Dialog>();
        engine::GameObject::Create("pools")->AddComponent<PoolGlobal>();
        engine::GameObject::Create("ui")->AddComponent<UIGame>();
        // The callback holds this fixture by pointer while AppManager keeps it statically, so
        // TearDown has to clear it before the fixture goes away.
        AppManager::SetCurrencyMessage([this](Currency::CurrencyId id) { messages.push_back(static_cast<int>(id)); });
        RegisterTemplates();
        Listen();
    }
    // Drops the message callback before the base tears down, so nothing can write into the
    // messages list of a finished test.
    void TearDown() override {
        AppManager::SetCurrencyMessage(nullptr);
        BattleFixture::TearDown();
    }

    // The position in details is the level: entry 0 is what the first purchase gives, entry 1 the
    // second, and so on.
    static Skill MakeSkill(int id, std::vector<Skill::detail> details) {
        Skill s;
        s.ability_id = id;
        s.skill_detail = std::move(details);
        return s;
    }
    static Gear MakeGear(int id, std::vector<Gear::detail> details) {
        Gear g;
        g.gear_id = id;
        g.gear_detail = std::move(details);
        return g;
    }
    static BoostData MakeBoost(int id, float value, int run, int cool, int currency, int price) {
        return BoostData{id, value, run, cool, currency, price};
    }

    // Replaces the whole table with shared copies, so the caller's vector may be a temporary. The
    // order given here is the order in which the dialog's boards appear, and the table must be set
    // before the dialog is made.
    void SetSkills(const std::vector<Skill>& skills) {
        app->hero_skill_data.clear();
        for (const Skill& s : skills) app->hero_skill_data.push_back(std::make_shared<const Skill>(s));
    }
    void SetGears(const std::vector<Gear>& gears) {
        app->gear_skill_data.clear();
        for (const Gear& g : gears) app->gear_skill_data.push_back(std::make_shared<const Gear>(g));
    }

    // A pool register of `count` boards per kind (built before the dialogs that take them).
    void MakePools(int count) {
        engine::GameObject* go = engine::GameObject::Create("register");
        // The register stays inactive until poolData is complete, so that whatever it does on
        // activation finds all four entries.
        go->SetActive(false);
        using Id = PoolEnums::PoolGlobalId;
        // The template names must match those in RegisterTemplates. Count sizes the three board
        // pools only; the icon pool has a fixed two.
        go->AddComponent<PoolGlobalRegister>()->poolData = {
            {Id::Skill_property, "t_skill", count, false},
            {Id::Gear_property, "t_gear", count, false},
            {Id::Boost_property, "t_boost", count, false},
            {Id::Boost_Icon, "t_icon", 2, true},
        };
        go->SetActive(true);
    }

    // The pointer to member tells which field of D receives the list, so one function serves
    // dialogs that share no base for it. For example, &UISkill::transform_content_skill makes the
    // skill dialog fill the list created here.
    template <class D>
    D* MakeDialog(engine::Ref<engine::Transform> D::*content) {
        engine::GameObject* go = engine::GameObject::Create("dialog");
        go->SetActive(false);
        auto* dialog = go->AddComponent<D>();
        engine::RectTransform* list = engine::RectTransform::Create("content", go->transform(), {600.f, 100.f});
        // Set while the dialog is still inactive, because the boards are parented to this list
        // once the dialog comes alive.
        dialog->*content = engine::Ref<engine::Transform>(list->transform());
        go->SetActive(true);
        return dialog;
    }

    // Builds a play panel with just the icon row and the sprite names for boosts 1 to 5.
    // Everything is assigned before activation, as in MakeDialog.
    UIPlay* MakePlay() {
        engine::GameObject* go = engine::GameObject::Create("play");
        go->SetActive(false);
        auto* play = go->AddComponent<UIPlay>();
        play->transform_boost = engine::Ref<engine::Transform>(engine::RectTransform::Create("icons", go->transform())->transform());
        play->boost_sub_image.boostAtlas = "icons";
        // Id 3, for instance, maps to "icon_boost_3".
        for (int id = 1; id <= 5; ++id) play->boost_sub_image.boost_image.push_back({id, "icon_boost_" + std::to_string(id)});
        go->SetActive(true);
        return play;
    }

    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }

    // Currency ids handed to the currency message, as plain ints, oldest first.
    std::vector<int> messages;
    // Action id and int parameter of each recorded post, oldest first; -1 stands for a post
    // without an int.
    std::vector<std::pair<ActionEnums::ActionID, int>> events;

private:
    // A callback receives only the parameter and not the action it was posted for, so there is one
    // recorder per action and each keeps its own id.
    struct Recorder : engine::Component {
        ProgressionFixture* owner = nullptr;
        ActionEnums::ActionID id{};
        void On(const std::any& p) {
            // The pointer form of any_cast gives null for an empty or differently typed value
            // instead of throwing, and that case is recorded as -1.
            const int* v = std::any_cast<int>(&p);
            owner->events.push_back({id, v ? *v : -1});
        }
    };

    void Listen() {
        // Only these three actions reach the events list; a test that expects another one has to
        // add it here.
        for (auto id : {ActionEnums::ActionID::RefreshAbility, ActionEnums::ActionID::RefreshGear,
                        ActionEnums::ActionID::RefreshBoost}) {
            auto* r = engine::GameObject::Create("recorder")->AddComponent<Recorder>();
            r->owner = this;
            r->id = id;
            ActionEventDispatcher::Instance()->RegisterEvent(id, ActionCallback::Bind(r, &Recorder::On));
        }
    }

    // Fills the fields that the skill and gear boards declare under the same names. It is a
    // template because it relies on those names alone, so a renamed field in either board breaks
    // the build here.
    template <class Board>
    static void Common(engine::GameObject* go, Board* b) {
        // Each label gets its own child object, which keeps the texts independent of one another.
        auto text = [go](const char* name) {
            return engine::Ref<engine::Text>(engine::RectTransform::Create(name, go->transform())->gameObject()->AddComponent<engine::Text>());
        };
        b->txt_lvl = text("lvl");
        b->txt_name = text("name");
        b->txt_description = text("description");
        b->txt_price = text("price");
        b->txt_next_value = text("next");
        b->img_icon_currency = engine::Ref<engine::Image>(
            engine::RectTransform::Create("currency", go->transform())->gameObject()->AddComponent<engine::Image>());
        engine::RectTransform* unlock = engine::RectTransform::Create("unlock", go->transform());
        b->transform_unlock = engine::Ref<engine::Transform>(unlock->transform());
        b->transform_max = engine::Ref<engine::Transform>(engine::RectTransform::Create("max", go->transform())->transform());
        // The button is a child of the unlock group, so hiding that group at the maximum level
        // takes the button with it.
        b->buy_btn = engine::Ref<engine::Button>(
            engine::RectTransform::Create("buy", unlock->transform())->gameObject()->AddComponent<engine::Button>());
    }

    // Registers the builders that the pools call by name. They capture no fixture, only the board
    // helper by copy, since that helper is a local that is gone when a pool first builds
    // something.
    static void RegisterTemplates() {
        auto board = [](const char* name, PoolEnums::PoolGlobalId id, engine::Transform* parent) {
            engine::RectTransform* rt = engine::RectTransform::Create(name, parent, {600.f, 150.f});
            // The id on the object must be the same as the pool entry that names this template in
            // MakePools, so that a board is tied to its own kind of pool.
            rt->gameObject()->AddComponent<PoolGlobalComponent>()->id = id;
            return rt->gameObject();
        };
        engine::Templates::Register("t_skill", [board](engine::Transform* parent) {
            engine::GameObject* go = board("skill", PoolEnums::PoolGlobalId::Skill_property, parent);
            auto* b = go->AddComponent<SkillProperty>();
            Common(go, b);
            // The icon image sits on the board's root object, unlike the currency image, which has
            // a child of its own.
            b->img_icon_skill = engine::Ref<engine::Image>(go->AddComponent<engine::Image>());
            return go;
        });
        engine::Templates::Register("t_gear", [board](engine::Transform* parent) {
            engine::GameObject* go = board("gear", PoolEnums::PoolGlobalId::Gear_property, parent);
            auto* b = go->AddComponent<GearProperty>();
            Common(go, b);
            b->img_icon_gear = engine::Ref<engine::Image>(go->AddComponent<engine::Image>());
            return go;
        });
        // Boost boards name their fields differently and carry separate buy and free buttons
        // without unlock or max groups, so Common can't fill them.
        engine::Templates::Register("t_boost", [board](engine::Transform* parent) {
            engine::GameObject* go = board("boost", PoolEnums::PoolGlobalId::Boost_property, parent);
            auto* b = go->AddComponent<BoostProperty>();
            auto text = [go](const char* name) {
                return engine::Ref<engine::Text>(engine::RectTransform::Create(name, go->transform())->gameObject()->AddComponent<engine::Text>());
            };
            b->labelName = text("name");
            b->txt_description_boost = text("description");
            b->txt_price = text("price");
            b->txt_time = text("time");
            b->txt_label_time = text("label_time");
            b->btn_buy = engine::Ref<engine::Button>(engine::RectTransform::Create("buy", go->transform())->gameObject()->AddComponent<engine::Button>());
            b->btn_free = engine::Ref<engine::Button>(engine::RectTransform::Create("free", go->transform())->gameObject()->AddComponent<engine::Button>());
            return go;
        });
        engine::Templates::Register("t_icon", [](engine::Transform* parent) {
            engine::RectTransform* rt = engine::RectTransform::Create("icon", parent, {56.f, 56.f});
            rt->gameObject()->AddComponent<engine::Image>();
            rt->gameObject()->AddComponent<PoolGlobalComponent>()->id = PoolEnums::PoolGlobalId::Boost_Icon;
            return rt->gameObject();
        });
    }
};
