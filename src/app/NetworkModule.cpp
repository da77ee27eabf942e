// HTTP at start-up: libcurl is opened and the certificate authorities are read on worker
// threads as the second frame starts, so that the first request's connection finds them ready
// instead of reading the bundle inside a frame. Not earlier: opening libcurl maps some twenty
// libraries, and the dynamic loader would make the start-up's own loading (video, audio, fonts)
// wait for it, delaying the first drawn frame.
#include "AppModule.h"
#include "engine/Engine.h"
#include "platform/HttpClient.h"

namespace {

const bool registered = app::RegisterModule({
    "network",
    0,
    nullptr,
    [](app::Context&) {
        // Posted from the first frame's start, so it runs as the second frame starts.
        engine::Engine::Post([] { engine::Engine::Post([] { platform::HttpClient::PrepareTls(); }); });
        return true;
    },
    nullptr,
    nullptr,
});

}  // namespace
