#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/PassConfigs.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

// The seven-day training of new players: quests of days 1 to 7 that count activities from the first
// start on, open one day per UTC date, and add their points to the newbie pass when claimed.
class INewbieTrainingService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<INewbieTrainingService> Declared{"Quellmark.Meta",
                                                                                        "INewbieTrainingService"};
    static constexpr std::int32_t PassId = 100;
    static constexpr std::int32_t TotalDays = 7;

    virtual ~INewbieTrainingService() = default;

    // Today's training day, 1 to 7.
    virtual std::int32_t CurrentDay() const = 0;
    // Every quest claimed and every reward of the newbie pass claimed, its premium track included.
    virtual bool IsAllCompleted() const = 0;
    virtual void Initialize() = 0;
    // Counts a login day when the UTC date changed.
    virtual void CheckDayChange() = 0;
    virtual const std::vector<NewbieTrainingQuestConfig>& GetAllQuests() const = 0;
    virtual const std::vector<NewbieTrainingQuestConfig>& GetQuestsByDay(std::int32_t day) const = 0;
    virtual std::int32_t GetQuestProgress(std::int32_t questId) const = 0;
    virtual bool IsQuestCompleted(std::int32_t questId) const = 0;
    virtual bool IsQuestClaimed(std::int32_t questId) const = 0;
    virtual bool IsQuestClaimable(std::int32_t questId) const = 0;
    // A refusal is told to the player and answers false.
    virtual bool TryClaimQuest(std::int32_t questId) = 0;
    virtual bool HasAnyClaimableQuest(std::int32_t day) const = 0;
    virtual bool HasAnyClaimable() const = 0;
    virtual void AddProgress(NewbieQuestTrackingType type, std::int32_t amount) = 0;
    // Starts and stops counting the run's progress; the flush hands the counts to the quests.
    virtual void StartInGameSession() = 0;
    virtual void StopInGameSession() = 0;
    virtual void FlushInGameCounters() = 0;
};

} // namespace Quellmark::Contracts
