// The balance-table loaders: the configuration record and every table record read from
// hostile text (the first byte picks the record).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/GameConfig.h"
#include "core/GameRecords.h"
#include "engine/JsonRecord.h"

namespace {
// Parses the text as one record type and, when that succeeds, writes the record out again, so
// reading and writing both run on the same input. The written text is dropped: a crash is the
// finding here.
template <class Record>
void Load(const std::string& text) {
    Record record;
    if (engine::FromJson(text, record)) (void)engine::ToJson(record);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    // An empty input has no byte to pick a record, and size - 1 would wrap round.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 11) {
        case 0: {
            bool ok = false;
            // ok is not looked at: even refused text must give a configuration whose kill count is
            // at least one.
            GameConfig config = GameConfig::Parse(text, &ok);
            if (config.max_enemy_each_lvl <= 0) fuzz::Broken("a kill count below one was accepted", text);
            break;
        }
        case 1: Load<PlayerStats>(text); break;
        case 2: Load<Weapons>(text); break;
        case 3: Load<Armor>(text); break;
        case 4: Load<Shield>(text); break;
        case 5: Load<Trinket>(text); break;
        case 6: Load<Skill>(text); break;
        case 7: Load<Gear>(text); break;
        case 8: Load<BoostData>(text); break;
        case 9: Load<EnemyData>(text); break;
        default: Load<EnemyStatsBonusLevelUp>(text); break;
    }
    return 0;
}
