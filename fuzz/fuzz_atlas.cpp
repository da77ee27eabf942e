// The atlas loader's JSON: a refusal, or named frames of positive size whose stored pixels (all
// of them, or what a valid trim leaves) lie inside the image when the image's size is given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::AtlasData atlas;
    std::string error;
    std::vector<std::string> warnings;
    if (!engine::ParseAtlasJson(text, atlas, error, &warnings)) return 0;
    for (const engine::AtlasFrame& f : atlas.frames) {
        if (f.name.empty() || f.w <= 0 || f.h <= 0 || f.x < 0 || f.y < 0)
            fuzz::Broken("a frame without a name or an area was accepted", text);
        if (f.trim.l < 0 || f.trim.t < 0 || f.trim.r < 0 || f.trim.b < 0 || f.storedW() <= 0 || f.storedH() <= 0)
            fuzz::Broken("a trim with a negative side or nothing left was accepted", text);
        if (!f.trim.empty() && !f.border.empty()) fuzz::Broken("a trimmed frame with a border was accepted", text);
        if (atlas.width > 0 && atlas.height > 0 &&
            (static_cast<long long>(f.x) + f.storedW() > atlas.width ||
             static_cast<long long>(f.y) + f.storedH() > atlas.height))
            fuzz::Broken("a frame whose stored pixels lie outside its image was accepted", text);
    }
    return 0;
}
