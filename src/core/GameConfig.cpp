#include "core/GameConfig.h"

GameConfig GameConfig::Parse(const std::string& text, bool* ok) {
    GameConfig config;
    bool parsed = engine::FromJson(text, config);
    if (!parsed) config = GameConfig{};
    if (ok) *ok = parsed;
    return config;
}
