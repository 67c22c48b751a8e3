/*
 * Turns four saved upgrade counters into one shared level, looks up that level's stat row and
 * reads tech power and bunker HP from it, with fixed fallbacks when there is no row. Tech power
 * also gains a bonus from the active module, based on owned card copies. Results are worked out on
 * each call, so they follow the current progress.
 */
#include "game/modes/ark/stats/ArkStatService.h"

#include "engine/core/Numbers.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/deck/IArkCardService.h"

#include <algorithm>

namespace Quellmark::Modes {

ArkStatService::ArkStatService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                               Tavrik::Services::IDataService* dataService,
                               const Contracts::IArkModuleService* moduleService, const IArkCardService* cardService)
    : _configs(ArkRequired(configsProvider, "configsProvider"))
    , _store(dataService, nullptr, nullptr)
    , _modules(ArkRequired(moduleService, "moduleService"))
    , _cards(ArkRequired(cardService, "cardService"))
{
    // Row ids serve as levels. With no rows the highest stays 0, which RowOfLevel() takes as an
    // empty table.
    for (const auto& [id, row] : ArkRowsById<ArkAtkConfig>(_configs))
        _highestLevel = std::max(_highestLevel, id);
}

std::int32_t ArkStatService::UpgradeLevel() const
{
    const auto& progress = _store.Progress();
    // Counters of 3, 1, 2 and 0 give level 7. Saturating sums stop at the integer limit instead of
    // overflowing.
    return Engine::SaturatingAdd(
        MinUpgradeLevel, Engine::SaturatingAdd(Engine::SaturatingAdd(progress.AtkLevel, progress.AtkPremiumLevel),
                                               Engine::SaturatingAdd(progress.HpLevel, progress.HpPremiumLevel)));
}

std::optional<ArkAtkConfig> ArkStatService::RowOfLevel(std::int32_t level) const
{
    // std::clamp needs its lower bound not above its upper one, so an empty table must leave
    // first. With a highest level of 50, level 60 reads row 50.
    if (_highestLevel <= 0)
        return std::nullopt;
    return ExactRow(std::clamp(level, MinUpgradeLevel, _highestLevel));
}

std::optional<ArkAtkConfig> ArkStatService::ExactRow(std::int32_t level) const
{
    return ArkRow<ArkAtkConfig>(_configs, level);
}

std::int32_t ArkStatService::TechPower() const
{
    const auto row = RowOfLevel(UpgradeLevel());
    return Engine::SaturatingAdd(row ? row->TechPower : FallbackTechPower, ModuleTechPowerBonus());
}

std::int32_t ArkStatService::ModuleTechPowerBonus() const
{
    const auto threshold =
        _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::CardCountAttackBonus, CardCountThresholdIndex);
    if (!threshold)
        return 0;
    const auto perCards = Engine::RoundToInt(*threshold);
    // A threshold that rounds to 0, such as 0.4, would otherwise be a division by zero below.
    if (perCards <= 0)
        return 0;
    const auto perStep =
        _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::CardCountAttackBonus, CardCountTechPowerIndex)
            .value_or(0.0f);
    std::int32_t copies = 0;
    for (const auto& owned : _cards.OwnedCards())
        copies = Engine::SaturatingAdd(copies, owned.Count);
    // Whole steps only: 37 copies at 10 per step make 3.
    const auto steps = copies / perCards;
    if (steps <= 0)
        return 0;
    // Rounded once, after multiplying, so fractions add up: 1.25 over 4 steps gives 5, not 4.
    return Engine::RoundToInt(perStep * static_cast<float>(steps));
}

std::int32_t ArkStatService::BunkerMaxHp() const
{
    const auto row = RowOfLevel(UpgradeLevel());
    return row ? row->BunkerHp : FallbackBunkerHp;
}

} // namespace Quellmark::Modes
