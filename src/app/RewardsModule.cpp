// The daily reward in the executable: the clock its calendar days come from (the game server's
// time once known, else the device clock, on the local calendar), and when the card offers
// itself (once a day, when the game scene is free: the first-start tutorial done, no other
// dialog or card open).
#include "AppModule.h"
#include "GameClock.h"
#include "OfflineCard.h"

#include <ctime>

#include "core/TutorialManagerExtension.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "progression/DailyReward.h"
#include "ui/DialogExtension.h"

namespace {

std::int64_t LocalOffset(std::int64_t at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

engine::SystemId g_system = 0;
std::int64_t g_offered_day = -1;
float g_next_look = 0.f;

void OfferWhenFree() {
    // A calendar day changes rarely: looked at twice a second.
    if (engine::Time::unscaledTime() < g_next_look || engine::Application::isPaused()) return;
    g_next_look = engine::Time::unscaledTime() + 0.5f;
    const std::int64_t today = DailyReward::Today();
    if (today < 0 || today == g_offered_day) return;
    DailyReward* card = DailyReward::Current();
    if (card == nullptr || !card->CanClaimToday()) return;
    if (!TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame)) return;
    if (DialogExtension::IsDialogEnabled()) return;
    if (OfflineCard* offline = OfflineCard::Instance(); offline != nullptr && offline->IsShown()) return;
    g_offered_day = today;
    DialogExtension::EnableDialog(DialogEnum::DialogId::DailyReward);
}

bool Start(app::Context& ctx) {
    DailyReward::clock = app::BestNow;
    DailyReward::utc_offset = LocalOffset;
    g_offered_day = -1;
    g_next_look = 0.f;
    // A window offers the card by itself; a headless run (scripts, tests, the balance simulator)
    // opens it only when its script presses the top bar's button, so that a script written for
    // the battle is not met by a card on whichever calendar day it happens to run.
    if (!ctx.headless) g_system = engine::Engine::AddSystem(engine::Phase::FrameStart, OfferWhenFree);
    return true;
}

void Stop(app::Context&) {
    if (g_system != 0) engine::Engine::RemoveSystem(g_system);
    g_system = 0;
    DailyReward::clock = nullptr;
    DailyReward::utc_offset = nullptr;
}

// After the offline earnings (whose card goes first).
const bool registered = app::RegisterModule({"daily_reward", 66, nullptr, Start, Stop, nullptr});

}  // namespace
