#pragma once

#include <string>

#include "engine/JsonRecord.h"

// The addresses of the game's two social pages, read from the configuration asset
// "config/social.json" (keys as the members).
struct SocialLinks {
    std::string facebookFanPage;
    std::string twitterFanPage;

    // The asset's values; empty members (and an error line) when it is missing or not JSON.
    static SocialLinks Load();
};
TESSARY_JSON_RECORD(SocialLinks, facebookFanPage, twitterFanPage)
