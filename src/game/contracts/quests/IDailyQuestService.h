#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/PassConfigs.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

// The daily quests: counts of the player's activities up to their targets, claimed for points, and
// point milestones that pay currencies; everything starts over on each UTC day.
class IDailyQuestService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDailyQuestService> Declared{"Quellmark.Meta",
                                                                                    "IDailyQuestService"};

    virtual ~IDailyQuestService() = default;

    virtual std::int32_t TotalPoint() const = 0;
    virtual const std::vector<DailyQuestConfig>& GetAllQuests() const = 0;
    virtual const std::vector<DailyQuestMilestoneConfig>& GetAllMilestones() const = 0;
    virtual void Initialize() = 0;
    // Applies the daily reset when the day changed.
    virtual void CheckReset() = 0;
    virtual std::int32_t GetQuestProgress(std::int32_t questId) const = 0;
    virtual bool IsQuestClaimable(std::int32_t questId) const = 0;
    virtual bool IsQuestClaimed(std::int32_t questId) const = 0;
    virtual bool TryClaim(std::int32_t questId) = 0;
    virtual bool IsMilestoneClaimable(std::int32_t milestoneId) const = 0;
    virtual bool IsMilestoneClaimed(std::int32_t milestoneId) const = 0;
    // Claims every milestone that the day's points reach, into claimed in table order.
    virtual bool TryClaimMilestones(std::vector<DailyQuestMilestoneConfig>& claimed) = 0;
    virtual void AddProgress(DailyQuestTrackingType trackingType, std::int32_t amount) = 0;
    // Starts and stops counting the run's progress; the flush hands the counts to the quests.
    virtual void StartInGameSession() = 0;
    virtual void StopInGameSession() = 0;
    virtual void FlushInGameCounters() = 0;
    virtual bool HasAnyClaimable() const = 0;
};

} // namespace Quellmark::Contracts
