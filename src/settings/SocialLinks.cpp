/*
 * Reads the social page addresses from a JSON asset, with one fallback for a missing file and for
 * unusable text.
 */
#include "settings/SocialLinks.h"

#include "engine/Log.h"
#include "engine/Storage.h"

SocialLinks SocialLinks::Load() {
    SocialLinks links;
    const std::string path = engine::Storage::AssetPath("config/social.json");
    const auto text = engine::Storage::ReadFile(path);
    if (!text || !engine::FromJson(*text, links)) {
        engine::LogError("Settings: could not read the social page addresses from " + path);
        // A new object, since the failed parse may have filled part of links.
        return SocialLinks{};
    }
    return links;
}
