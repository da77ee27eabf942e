// HTTPS at start-up: the certificate authorities are read on a worker thread while the engine
// and the first scenes load, so that the first request's connection finds them ready instead
// of reading the bundle inside a frame.
#include "AppModule.h"
#include "platform/HttpClient.h"

namespace {

const bool registered = app::RegisterModule({
    "network",
    0,
    nullptr,
    nullptr,
    nullptr,
    [](app::Context&) { platform::HttpClient::PrepareTls(); },
});

}  // namespace
