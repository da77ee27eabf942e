// The save file's safety net in the executable: --export-save FILE and --import-save FILE copy
// the save out and in (checked like a load; a bad file is refused and nothing changes) and end
// the run, and a save restored from a backup at start is told to the player.
#include "AppModule.h"

#include <iostream>

#include "core/SaveGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "texts/AppLanguages.h"
#include "ui/MessageExtension.h"
#include "ui/UIMessage.h"

namespace {

std::string g_export;
std::string g_import;
bool g_told = false;
engine::SystemId g_system = 0;

void Configure(app::Context& ctx) {
    if (g_export.empty() && g_import.empty()) return;
    ctx.finished = true;
    if (!ctx.dataDir.empty()) engine::Storage::SetPrivateDir(ctx.dataDir);
    engine::Log::SetEchoToStderr(false);
    std::string error;
    const bool ok = g_export.empty() ? SaveGame::ImportFrom(g_import, error) : SaveGame::ExportTo(g_export, error);
    if (!ok) {
        std::cerr << (g_export.empty() ? "--import-save: " : "--export-save: ") << error << "\n";
        ctx.exitCode = 1;
        return;
    }
    std::cout << (g_export.empty() ? "imported " + g_import + " as " + SaveGame::file_path
                                   : "exported " + SaveGame::file_path + " to " + g_export)
              << "\n";
}

bool Start(app::Context&) {
    g_told = SaveGame::RecoveredFrom().empty();
    g_system = engine::Engine::AddSystem(engine::Phase::FrameStart, [] {
        if (g_told || UIMessage::FindInstance() == nullptr) return;
        g_told = true;
        MessageExtension::DisplayMessage(AppLanguages::Text_Save_Restored);
    });
    return true;
}

void Stop(app::Context&) { engine::Engine::RemoveSystem(g_system); }

const bool registered = app::RegisterModule({
    "save-transfer",
    55,  // after the scenes module has loaded the save
    [](CLI::App& cli, app::Context&) {
        auto* out = cli.add_option("--export-save", g_export, "Copy the save file to FILE and exit");
        auto* in = cli.add_option("--import-save", g_import, "Make FILE the save file (the old one is kept as a backup) and exit");
        out->excludes(in);
    },
    Start,
    Stop,
    Configure,
});

}  // namespace
