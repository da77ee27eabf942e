/*
 * Polls the shared HTTP client at each frame start while at least one user holds the pump.
 */
#include "net/HttpPump.h"

#include "engine/Engine.h"
#include "platform/HttpClient.h"

namespace {
int g_users = 0;
engine::SystemId g_system = 0;
}  // namespace

void HttpPump::Acquire() {
    // Only the step from 0 to 1 registers the system, so several users still cause one poll per
    // frame.
    if (g_users++ == 0) g_system = engine::Engine::OnFrameStart([] { platform::HttpClient::Shared().Poll(); });
}

void HttpPump::Release() {
    // The count never drops below zero, so a surplus Release does nothing.
    if (g_users > 0 && --g_users == 0) {
        engine::Engine::RemoveSystem(g_system);
        g_system = 0;
    }
}
