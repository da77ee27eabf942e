// Progress is kept on every way out the game controls, and the player hears when it is not:
// a save when the window closes, on SIGTERM/SIGINT and when a --seconds/--frames run ends (the
// pause save is AppManager's), each waited for before the run goes on to its end, and a failed
// save or an unreadable save file shown on the message panel once a panel exists (a save
// point's write finishes on the writer thread and reports in a later frame).
#include "AppModule.h"

#include <csignal>

#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "ui/MessageExtension.h"
#include "ui/UIMessage.h"

namespace {

volatile std::sig_atomic_t g_signal = 0;
SaveGame::Problem g_pending = SaveGame::Problem::None;
engine::SystemId g_system = 0;
int g_quitListener = 0;

void OnSignal(int signal) { g_signal = signal; }

// The writer thread is waited for: the process ends right after the quit.
void SaveOnQuit() {
    if (UserData::Instance) SaveGame::Save();
    SaveGame::Flush();
}

bool Start(app::Context&) {
    // A save failure happens in core, below the message panel: this hook carries it up, and the
    // frame shows it once the game scene's panel is there (a load problem comes before it).
    SaveGame::SetProblemHook([](SaveGame::Problem problem) { g_pending = problem; });
    g_quitListener = engine::Application::AddQuitListener(SaveOnQuit);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    g_system = engine::Engine::AddSystem(engine::Phase::FrameStart, [] {
        if (g_signal != 0) {
            g_signal = 0;
            engine::Application::Quit();
        }
        if (g_pending != SaveGame::Problem::None && UIMessage::FindInstance() != nullptr) {
            MessageExtension::DisplayMessage(SaveGame::ProblemText(g_pending));
            g_pending = SaveGame::Problem::None;
        }
    });
    return true;
}

void Stop(app::Context&) {
    engine::Engine::RemoveSystem(g_system);
    engine::Application::RemoveListener(g_quitListener);
    SaveGame::SetProblemHook(nullptr);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

const bool registered = app::RegisterModule({"save", 40, nullptr, Start, Stop, nullptr});

}  // namespace
