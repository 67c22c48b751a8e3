#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/rewards/RewardGranter.h"

#include <cstdint>

namespace Quellmark {

// The Horde mode's outgame service, as far as rewards, balances and the end of a run reach it: the daily
// challenge tickets, the high scores and the rewards of a finished run.
class IHordeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeService> Declared{"Quellmark.Horde", "IHordeService"};

    virtual ~IHordeService() = default;

    // The tickets held today, never below 0, after the daily refill.
    virtual std::int32_t GetRemainingChallengeCount() = 0;
    // Adds an amount of 1 or more, saves and answers the new count; a smaller amount changes nothing and
    // answers the current count.
    virtual std::int32_t AddTickets(std::int32_t amount) = 0;
    // Whether the score beats the high score kept for that theme and difficulty.
    virtual bool IsNewRecord(std::int32_t themeId, std::int32_t difficulty, std::int64_t score) = 0;
    // Grants each reward row of the difficulty once a cleared wave and answers the totals by kind.
    virtual RewardAmounts GrantRunEndRewards(std::int32_t difficulty, std::int32_t clearedWaves) = 0;
};

} // namespace Quellmark
