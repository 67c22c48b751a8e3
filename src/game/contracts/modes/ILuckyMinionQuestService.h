#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/LuckyMinionConfigs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// The current step of one quest kind, as the quest list shows it.
struct LuckyMinionQuestSnapshot
{
    LuckyMinionQuestConfig Config;
    std::int32_t Progress = 0;
    bool Claimed = false;
    bool CanClaim = false;
};

// The Lucky Minion event's quests: chains of steps per kind whose progress comes from the game's
// messages while the event runs, some restarting each UTC day, and whose claims pay event tickets.
class ILuckyMinionQuestService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILuckyMinionQuestService> Declared{"Quellmark.Contracts",
                                                                                          "ILuckyMinionQuestService"};

    virtual ~ILuckyMinionQuestService() = default;

    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    // One snapshot a kind, in kind order: its current step, or its last once all are claimed.
    virtual std::vector<LuckyMinionQuestSnapshot> GetQuests() const = 0;
    virtual bool TryClaim(std::int32_t questId) = 0;
    // The tickets paid, or none when nothing could be claimed.
    virtual std::optional<std::int32_t> TryClaimAll() = 0;
    virtual bool HasClaimable() const = 0;
    // The quests' daily reset, when the day has changed.
    virtual void CheckDailyReset() = 0;
};

} // namespace Quellmark::Contracts
