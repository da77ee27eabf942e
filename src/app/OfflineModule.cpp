// Offline earnings in the executable: the clocks that measure an absence, the save's time
// stamp, and when the "While you were away" card is offered (at start, and on a resume after a
// pause of more than a minute).
#include "AppModule.h"
#include "OfflineAbsence.h"
#include "GameClock.h"
#include "OfflineCard.h"

#include <chrono>
#include <cmath>

#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "net/ServerTimeTool.h"

namespace {

using app::BestNow;
using app::DeviceNow;
using app::ServerNow;

struct Pending {
    bool active = false;
    std::int64_t stamp = 0;
    std::optional<double> monotonic_away;
};

Pending g_pending;
OfflineAbsence g_absence;
int g_pause_listener = 0;
engine::SystemId g_system = 0;

double MonotonicNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void OnPause(bool paused) {
    // The pause save (AppManager's) stamps the save; the absence is measured here.
    if (paused) {
        g_absence.Pause(MonotonicNow(), engine::Time::timeAsDouble());
        return;
    }
    std::optional<double> unplayed = g_absence.Resume(MonotonicNow(), engine::Time::timeAsDouble());
    if (unplayed && UserData::Instance) g_pending = {true, UserData::Instance->last_save_time, unplayed};
}

bool Start(app::Context&) {
    SaveGame::SetClock(BestNow);
    // The stamp as loaded, before any save of this run replaces it.
    g_pending = {true, UserData::Instance ? UserData::Instance->last_save_time : 0, std::nullopt};
    g_pause_listener = engine::Application::AddPauseListener(OnPause);
    g_system = engine::Engine::AddSystem(engine::Phase::FrameStart, [] {
        if (!g_pending.active || engine::Application::isPaused()) return;
        OfflineCard* card = OfflineCard::Instance();
        if (card == nullptr) return;  // not in the game scene yet: the offer waits
        OfflineEarnings::Clock clock{g_pending.stamp, DeviceNow(), ServerNow(), g_pending.monotonic_away};
        // Before the battle has its hero the absence is offered again next frame.
        if (card->Offer(clock) != OfflineCard::Offered::NotReady) g_pending.active = false;
    });
    return true;
}

void Stop(app::Context&) {
    engine::Engine::RemoveSystem(g_system);
    engine::Application::RemoveListener(g_pause_listener);
    SaveGame::SetClock(nullptr);
}

// After the scenes module (which loads the save) and the payments module (server time).
const bool registered = app::RegisterModule({"offline", 65, nullptr, Start, Stop, nullptr});

}  // namespace
