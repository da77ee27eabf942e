#pragma once

#include <cstdint>

// The ids under which the dialogs register.
struct DialogEnum {
    enum class DialogId : std::int32_t {
        None = 0, Shop = 1, Gears = 2, Skills = 3, Setting = 4, CharInfor = 5, Boost = 6,
        DailyReward = 7, Achievements = 8, Statistics = 9
    };
};
