// The save loader: any text either is refused or loads, and what loads writes out a text that
// loads back to the very same text (parse -> write -> parse gives the same record) and holds
// nothing the balance tables rule out. An import takes only what a load takes unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/SaveGame.h"
#include "core/SaveRules.h"
#include "core/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    UserData first;
    if (!first.FromJson(text)) return 0;
    const std::string written = first.ToJson();
    UserData second;
    if (!second.FromJson(written)) fuzz::Broken("a written save does not load", written);
    if (second.ToJson() != written) fuzz::Broken("a save does not load back to itself", written + "\n" + second.ToJson());
    if (second.Coin < 0 || second.Diamond < 0 || second.level_process < 1) fuzz::Broken("an impossible value loaded", written);
    const SaveRules::Findings left = SaveRules::Current().Check(second, /*repair=*/false);
    if (!left.problems.empty() || !left.refusal.empty())
        fuzz::Broken("a loaded record breaks the rules", written + "\n" + (left.problems.empty() ? left.refusal : left.problems[0]));
    std::string error;
    if (auto whole = SaveGame::ReadRecord(text, SaveGame::Reading::Whole, error)) {
        if (whole->ToJson() != first.ToJson()) fuzz::Broken("an import differs from the load", text);
    }
    const PlayerStatistics& st = second.statistics;
    if (st.kills < 0 || st.coins_earned < 0 || st.diamonds_spent < 0 || st.highest_level < second.level_process ||
        second.daily_reward.claims < 0 || second.daily_reward.last_claim_day < 0)
        fuzz::Broken("an impossible counter loaded", written);
    for (const auto& a : second.achievements)
        if (a.id.empty() || a.claimed < 0) fuzz::Broken("an impossible achievement entry loaded", written);
    return 0;
}
