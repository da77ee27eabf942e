#pragma once

#include <array>
#include <cstdint>
#include <string>

// Scene ids and their scene keys. The key order follows the ids, not the keys' number
// prefixes: index 0 holds the game scene.
struct SceneEnum {
    enum class SceneId : std::int32_t { Scene_Dev = 0, Scene_Init = 1, Scene_Loading = 2, Scene_Empty = 3 };

    static inline const std::array<std::string, 4> SceneKey = {"3.Scene-Dev", "1.Scene-Init", "2.Scene-Loading",
                                                               "4.Scene-Empty"};

    // The key of `id`; empty for a value outside the table.
    static std::string GetKey(SceneId id) {
        const auto index = static_cast<std::int32_t>(id);
        if (index < 0 || index >= static_cast<std::int32_t>(SceneKey.size())) return {};
        return SceneKey[static_cast<size_t>(index)];
    }
};
