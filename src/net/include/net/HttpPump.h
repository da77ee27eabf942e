#pragma once

// Polls the shared HTTP client at the start of every frame while any dispatcher lives, so that
// completions arrive on the main thread before the frame's updates and routines.
class HttpPump {
public:
    static void Acquire();
    static void Release();
};
