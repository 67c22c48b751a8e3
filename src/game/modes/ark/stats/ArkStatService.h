#pragma once

#include "game/contracts/GameForward.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/stats/IArkStatService.h"

namespace Quellmark {
struct ArkAtkConfig;
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkCardService;

// Reads the season's strength from the saved upgrade counters, the stat row of the shared level and the
// card-count module; nothing but the stat table's highest level is kept.
class ArkStatService final : public IArkStatService
{
public:
    static constexpr std::int32_t MinUpgradeLevel = 1;
    static constexpr std::int32_t FallbackTechPower = 10;
    static constexpr std::int32_t FallbackBunkerHp = 1000;
    static constexpr std::int32_t CardCountThresholdIndex = 0;
    static constexpr std::int32_t CardCountTechPowerIndex = 1;

    ArkStatService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                   Tavrik::Services::IDataService* dataService, const Contracts::IArkModuleService* moduleService,
                   const IArkCardService* cardService);

    std::int32_t UpgradeLevel() const override;
    std::int32_t TechPower() const override;
    std::int32_t ModuleTechPowerBonus() const override;
    std::int32_t BunkerMaxHp() const override;

    // The stat row of a level: the level is held to 1 .. the table's highest, and a gap has no row.
    std::optional<ArkAtkConfig> RowOfLevel(std::int32_t level) const;
    // The row of exactly that level, none past the table.
    std::optional<ArkAtkConfig> ExactRow(std::int32_t level) const;
    bool HasStatRows() const { return _highestLevel > 0; }

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    ArkProgressStore _store;
    const Contracts::IArkModuleService& _modules;
    const IArkCardService& _cards;
    std::int32_t _highestLevel = 0;
};

} // namespace Quellmark::Modes
