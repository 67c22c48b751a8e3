#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <optional>

// What the daily and the newbie quests count.

namespace Quellmark {

enum class DailyQuestTrackingType : std::int32_t
{
    Login = 0,
    GamePlay = 1,
    DailyShopPurchase = 2,
    SkillGacha = 3,
    SkillEnhance = 4,
    MonsterKill = 5,
    BossKill = 6,
    UnitSummon = 7,
    RelicGacha = 8,
    RelicEnhance = 9,
    AdWatch = 10,
};
ENGINE_ENUM_NAMES(DailyQuestTrackingType, Login, GamePlay, DailyShopPurchase, SkillGacha, SkillEnhance, MonsterKill,
                  BossKill, UnitSummon, RelicGacha, RelicEnhance, AdWatch)

// The daily kinds keep their numbers, which the check below holds; the newbie-only kinds follow.
enum class NewbieQuestTrackingType : std::int32_t
{
    Login = 0,
    GamePlay = 1,
    DailyShopPurchase = 2,
    SkillGacha = 3,
    SkillEnhance = 4,
    MonsterKill = 5,
    BossKill = 6,
    UnitSummon = 7,
    RelicGacha = 8,
    RelicEnhance = 9,
    AdWatch = 10,
    LoginDays = 11,
    StageReach = 12,
    SkillElementUpgrade = 13,
    UnitUpgrade = 14,
    SkillCraft = 15,
    SummonProbabilityUpgrade = 16,
    UnitEnhance = 17,
    StageWaveClear = 18,
};
ENGINE_ENUM_NAMES(NewbieQuestTrackingType, Login, GamePlay, DailyShopPurchase, SkillGacha, SkillEnhance, MonsterKill,
                  BossKill, UnitSummon, RelicGacha, RelicEnhance, AdWatch, LoginDays, StageReach, SkillElementUpgrade,
                  UnitUpgrade, SkillCraft, SummonProbabilityUpgrade, UnitEnhance, StageWaveClear)

// The newbie kind that counts what a daily kind counts. The switch names every daily kind (a new one left
// out of it stops the build), and the check below holds that each twin keeps its daily number.
constexpr std::optional<NewbieQuestTrackingType> NewbieTwinOf(DailyQuestTrackingType kind)
{
    switch (kind)
    {
    case DailyQuestTrackingType::Login: return NewbieQuestTrackingType::Login;
    case DailyQuestTrackingType::GamePlay: return NewbieQuestTrackingType::GamePlay;
    case DailyQuestTrackingType::DailyShopPurchase: return NewbieQuestTrackingType::DailyShopPurchase;
    case DailyQuestTrackingType::SkillGacha: return NewbieQuestTrackingType::SkillGacha;
    case DailyQuestTrackingType::SkillEnhance: return NewbieQuestTrackingType::SkillEnhance;
    case DailyQuestTrackingType::MonsterKill: return NewbieQuestTrackingType::MonsterKill;
    case DailyQuestTrackingType::BossKill: return NewbieQuestTrackingType::BossKill;
    case DailyQuestTrackingType::UnitSummon: return NewbieQuestTrackingType::UnitSummon;
    case DailyQuestTrackingType::RelicGacha: return NewbieQuestTrackingType::RelicGacha;
    case DailyQuestTrackingType::RelicEnhance: return NewbieQuestTrackingType::RelicEnhance;
    case DailyQuestTrackingType::AdWatch: return NewbieQuestTrackingType::AdWatch;
    }
    return std::nullopt;
}

constexpr bool NewbieTwinsKeepTheDailyNumbers()
{
    for (std::int32_t number = 0; number < 256; ++number)
        if (auto twin = NewbieTwinOf(static_cast<DailyQuestTrackingType>(number));
            twin && static_cast<std::int32_t>(*twin) != number)
            return false;
    return true;
}
static_assert(NewbieTwinsKeepTheDailyNumbers(), "a newbie quest kind must keep the number of its daily twin");

} // namespace Quellmark
