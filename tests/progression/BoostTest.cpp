#include "ProgressionFixture.h"
#include "core/AdManagerExtension.h"

namespace {

using State = BoostProperty::State;

class BoostTest : public ProgressionFixture {
protected:
    // Damage x2 for 3 s then 2 s of cooldown (coins); gold +0.5 for 2 s with no cooldown
    // (diamonds); a boost id outside the table.
    void SetUp() override {
        ProgressionFixture::SetUp();
        app->boost_data = {MakeBoost(1, 2.f, 3, 2, 3, 5), MakeBoost(3, 0.5f, 2, 0, 2, 1), MakeBoost(9, 2.f, 1, 1, 3, 0)};
        MakePools(4);
        gm = MakeDirector();
        play = MakePlay();
        dialog = MakeDialog<Boost>(&Boost::transform_content_boost);
        UserData::Instance->Coin = 100;
        UserData::Instance->Diamond = 100;
    }

    BoostProperty* Board(int i) { return dialog->Boards()[static_cast<size_t>(i)].get(); }
    std::vector<int> Icons() const {
        std::vector<int> ids;
        for (const auto& d : play->BoostDisplays()) ids.push_back(d.id);
        return ids;
    }
    // Seconds of game time and one frame more, so that the routines of that second have run.
    void Tick(float s) {
        Seconds(s);
        Steps(1);
    }

    GameManager* gm = nullptr;
    UIPlay* play = nullptr;
    Boost* dialog = nullptr;
};

TEST_F(BoostTest, TwoBoostsRunCoolAndShowTheirIconsInStartOrder) {
    ASSERT_EQ(dialog->Boards().size(), 3u);
    BoostProperty* damage = Board(0);
    BoostProperty* gold = Board(1);
    EXPECT_EQ(TextOf(damage->txt_description_boost), "Get <color=#FFF800>x2</color> Damage In <color=#FFF800>3s</color>");

    gold->InteractBuy();
    Tick(0.5f);
    damage->InteractBuy();
    EXPECT_EQ(UserData::Instance->Coin, 95);
    EXPECT_EQ(UserData::Instance->Diamond, 99);
    EXPECT_EQ(Icons(), (std::vector<int>{3, 1}));
    EXPECT_FLOAT_EQ(Contains::value_boost_gold, 0.5f);
    EXPECT_FLOAT_EQ(AppManager::GetHeroEarnCoin(0.1f), 0.6f);  // added, not multiplied
    EXPECT_FLOAT_EQ(Contains::value_boost_dmg, 2.f);
    EXPECT_FALSE(damage->btn_buy->interactable());
    EXPECT_FALSE(damage->btn_free->interactable());

    // The gold boost ends at 2 s and, with no cooldown, is usable again at once.
    struct Check {
        float at;  // seconds after the gold boost started
        std::vector<int> icons;
        State gold, damage;
        float goldField, damageField;
    } checks[] = {
        {1.5f, {3, 1}, State::Running, State::Running, 0.5f, 2.f},
        {2.2f, {1}, State::Available, State::Running, 0.f, 2.f},
        {3.7f, {}, State::Available, State::Cooling, 0.f, 1.f},
        {5.7f, {}, State::Available, State::Available, 0.f, 1.f},
    };
    float now = 0.5f;
    for (const Check& c : checks) {
        Tick(c.at - now);
        now = c.at;
        EXPECT_EQ(Icons(), c.icons) << c.at;
        EXPECT_EQ(gold->GetState(), c.gold) << c.at;
        EXPECT_EQ(damage->GetState(), c.damage) << c.at;
        EXPECT_FLOAT_EQ(Contains::value_boost_gold, c.goldField) << c.at;
        EXPECT_FLOAT_EQ(Contains::value_boost_dmg, c.damageField) << c.at;
        EXPECT_EQ(gold->btn_buy->interactable(), c.gold == State::Available) << c.at;
        EXPECT_EQ(damage->btn_buy->interactable(), c.damage == State::Available) << c.at;
    }
    // Its cooldown over, the board reads ready again (not the last second of "Available In:").
    EXPECT_EQ(TextOf(damage->txt_label_time), BoostProperty::kLabelReady);
    EXPECT_EQ(TextOf(damage->txt_time), BoostProperty::kTimeReady);
    using A = ActionEnums::ActionID;
    EXPECT_EQ(events, (std::vector<std::pair<A, int>>{{A::RefreshBoost, 3}, {A::RefreshBoost, 1}, {A::RefreshBoost, 3},
                                                       {A::RefreshBoost, 1}}));

    // Started again, it runs again.
    damage->InteractBuy();
    EXPECT_EQ(damage->GetState(), State::Running);
    EXPECT_EQ(UserData::Instance->Coin, 90);
}

TEST_F(BoostTest, RefusedPaymentsAndUnknownIdsChangeNothing) {
    UserData::Instance->Coin = 4;
    Board(0)->InteractBuy();
    Board(0)->InteractFreeAds();  // no ad is ever ready
    EXPECT_EQ(messages, (std::vector<int>{3, 1}));
    EXPECT_EQ(Board(0)->GetState(), State::Available);
    EXPECT_TRUE(Board(0)->btn_buy->interactable());
    EXPECT_FLOAT_EQ(Contains::value_boost_dmg, 1.f);

    BoostProperty* unknown = Board(2);
    EXPECT_EQ(TextOf(unknown->labelName), "");
    unknown->InteractBuy();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Icons().empty());
}

// Ads that keep every completion they are given, so that two ads watched for one boost both
// finish (the player pressed twice before the first ad ended).
struct SlowAds : AdsManagerAccess {
    std::vector<std::function<void()>> completions;
    bool IsRewardVideoAvailable() const override { return true; }
    bool IsVideoAvailable() const override { return false; }
    void RegisterEventReward(std::function<void()> done, std::function<void()>) override {
        completions.push_back(std::move(done));
    }
    void RegisterEventVideo(std::function<void()>, std::function<void()>) override {}
    void ShowRewardVideo() override {}
    void ShowVideo() override {}
    static SlowAds& Get() {
        static SlowAds ads;
        return ads;
    }
};

TEST_F(BoostTest, TwoAdsFinishingForOneBoostStartOneRun) {
    SlowAds::Get().completions.clear();
    AdManagerExtension::SetManagerLookup([]() -> AdsManagerAccess* { return &SlowAds::Get(); });
    Board(0)->InteractFreeAds();
    Board(0)->InteractFreeAds();
    ASSERT_EQ(SlowAds::Get().completions.size(), 2u);
    SlowAds::Get().completions[0]();
    const auto once = events;
    EXPECT_EQ(Board(0)->GetState(), State::Running);
    SlowAds::Get().completions[1]();
    EXPECT_EQ(events, once);  // the second completion starts nothing
    EXPECT_EQ(Board(0)->GetState(), State::Running);
    AdManagerExtension::SetManagerLookup(nullptr);
}

TEST_F(BoostTest, AHeroDeathDoesNotStopTheClocks) {
    Board(0)->InteractBuy();
    Tick(0.5f);
    Player* hero = gm->GetPlayer();
    ASSERT_NE(hero, nullptr);
    hero->DoHit(100000);
    hero->GetAnimationHelper()->EndAnimation();  // the die animation ends: the battle restarts
    Tick(1.5f);
    EXPECT_NE(gm->GetPlayer(), hero);
    EXPECT_EQ(Board(0)->GetState(), State::Running);
    Tick(1.2f);  // 3.2 s: the run is over
    EXPECT_EQ(Board(0)->GetState(), State::Cooling);
    EXPECT_FLOAT_EQ(Contains::value_boost_dmg, 1.f);
    EXPECT_TRUE(Icons().empty());
    Tick(2.f);
    EXPECT_EQ(Board(0)->GetState(), State::Available);
    EXPECT_TRUE(Board(0)->btn_buy->interactable());
}

// Leaving the game scene destroys the boards: a running effect must end with its board.
TEST_F(BoostTest, ABoardDestroyedWhileItsBoostRunsSwitchesTheEffectOff) {
    Board(0)->InteractBuy();
    ASSERT_FLOAT_EQ(Contains::value_boost_dmg, 2.f);
    engine::Destroy(dialog->gameObject());
    Steps(1);
    EXPECT_FLOAT_EQ(Contains::value_boost_dmg, 1.f);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(BoostTest, TheClockTextFollowsOnlyWhileTheDialogIsOpen) {
    Board(0)->InteractBuy();
    EXPECT_EQ(TextOf(Board(0)->txt_label_time), BoostProperty::kLabelRunning);
    EXPECT_EQ(TextOf(Board(0)->txt_time), "");  // closed: not written
    DialogExtension::EnableDialog(DialogEnum::DialogId::Boost);
    EXPECT_EQ(TextOf(Board(0)->txt_time), "00:00:03");  // opening shows where the clock stands
    Tick(1.f);
    EXPECT_EQ(TextOf(Board(0)->txt_time), "00:00:02");
    DialogExtension::DisableDialog(DialogEnum::DialogId::Boost);
    Tick(1.f);
    EXPECT_EQ(TextOf(Board(0)->txt_time), "00:00:02");
    EXPECT_EQ(Board(0)->SecondsLeft(), 1);

    // Running and cooling both end while the dialog is closed: opened again it reads ready,
    // whatever the text said when it closed.
    Tick(4.f);
    ASSERT_EQ(Board(0)->GetState(), State::Available);
    DialogExtension::EnableDialog(DialogEnum::DialogId::Boost);
    EXPECT_EQ(TextOf(Board(0)->txt_label_time), BoostProperty::kLabelReady);
    EXPECT_EQ(TextOf(Board(0)->txt_time), BoostProperty::kTimeReady);
}

TEST_F(BoostTest, LevelBarFillsToItsShareIn0_2Seconds) {
    engine::GameObject* go = engine::RectTransform::Create("bar", play->transform())->gameObject();
    auto* bar = go->AddComponent<engine::Image>();
    play->img_lvl_process_bar = engine::Ref<engine::Image>(bar);
    play->UpdateProcess(3.f, 10.f, false);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
    play->UpdateProcess(0.f, 10.f, false);
    play->UpdateProcess(3.f, 10.f, true);
    Steps(6);  // 0.1 s
    EXPECT_GT(bar->fillAmount(), 0.f);
    EXPECT_LT(bar->fillAmount(), 0.3f);
    // A new value first finishes the running fill.
    play->UpdateProcess(5.f, 10.f, true);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
    Steps(13);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
}

}  // namespace
