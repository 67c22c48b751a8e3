/*
 * Works out the values a sub-skill has in battle in two steps: the config row with the run mode's
 * overrides, then the in-battle upgrade applied to the one slot the row names. Both steps work on
 * copies, so the table's rows stay as they are. The same arithmetic serves the effective rows and
 * the breakdown, which keeps the two in agreement. A missing row comes back as an empty optional,
 * or as zeros in the breakdown.
 */
#include "game/battle/units/subskills/UnitSubSkillStatsResolver.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/contracts/battle/IRunModeOverrides.h"

#include <algorithm>

namespace Quellmark {

namespace {

// The slot a param names; none for None and for values no slot answers to.
float* SlotOf(UnitSubSkillConfig& config, SubSkillIngameScaleParam param)
{
    switch (param)
    {
    case SubSkillIngameScaleParam::Duration: return &config.Duration;
    case SubSkillIngameScaleParam::Period: return &config.Period;
    case SubSkillIngameScaleParam::Radius: return &config.Radius;
    case SubSkillIngameScaleParam::Probability: return &config.Probability;
    case SubSkillIngameScaleParam::DamageMultiplier: return &config.DamageMultiplier;
    case SubSkillIngameScaleParam::FloatParam1: return &config.FloatParam1;
    case SubSkillIngameScaleParam::FloatParam2: return &config.FloatParam2;
    // IntParam1 ends up here as well: it is an integer and cannot be reached through a float
    // pointer, so callers handle it before asking for a slot.
    default: return nullptr;
    }
}

// The base counts only for Mul, where the term is the whole factor: base 1 and coefficient 0.5 at
// level 3 give 2.5. For Add the same row gives 1.5.
float UpgradeTerm(const UnitSubSkillConfig& config, std::int32_t upgradeLevel)
{
    const float term = config.IngameUpgradeCoeff * static_cast<float>(upgradeLevel);
    return config.IngameUpgradeOp == IngameUpgradeOp::Mul ? term + config.IngameUpgradeBase : term;
}

float Scale(float value, IngameUpgradeOp op, float term)
{
    return op == IngameUpgradeOp::Mul ? value * term : value + term;
}

} // namespace

UnitSubSkillStatsResolver::UnitSubSkillStatsResolver(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                                     const IInGameUnitUpgradeService* upgradeService,
                                                     const Contracts::IUnitRowOverrides* rowOverrides)
    : _configsProvider(configsProvider)
    , _upgradeService(upgradeService)
    , _rowOverrides(rowOverrides)
{}

std::optional<UnitSubSkillConfig> UnitSubSkillStatsResolver::TryGetBase(std::int32_t subSkillId) const
{
    auto row = _configsProvider.TryGetConfig<UnitSubSkillConfig>(subSkillId);
    // Overrides come before the upgrade, so the upgrade scales the overridden value and not the
    // table's.
    if (row && _rowOverrides)
        row = _rowOverrides->Apply(*row);
    return row;
}

std::optional<UnitSubSkillConfig> UnitSubSkillStatsResolver::TryGetEffective(std::int32_t subSkillId) const
{
    auto row = TryGetBase(subSkillId);
    if (!row || row->IngameUpgradeOp == IngameUpgradeOp::None)
        return row;
    // Without an upgrade service the level counts as 1, which still applies one level's term: an
    // Add row with coefficient 0.5 gains 0.5.
    return ApplyIngameUpgrade(*std::move(row), _upgradeService ? _upgradeService->EffectiveLevel() : 1);
}

// Uses the caller's level and does not ask the upgrade service. It needs no check for None, since
// ApplyIngameUpgrade hands such a row back unchanged.
std::optional<UnitSubSkillConfig> UnitSubSkillStatsResolver::TryGetEffective(std::int32_t subSkillId,
                                                                             std::int32_t upgradeLevel) const
{
    auto row = TryGetBase(subSkillId);
    if (!row)
        return row;
    return ApplyIngameUpgrade(*std::move(row), upgradeLevel);
}

UnitSubSkillConfig UnitSubSkillStatsResolver::ApplyIngameUpgrade(UnitSubSkillConfig config, std::int32_t upgradeLevel)
{
    const auto op = config.IngameUpgradeOp;
    if (op != IngameUpgradeOp::Add && op != IngameUpgradeOp::Mul)
        return config;
    const float term = UpgradeTerm(config, upgradeLevel);
    if (config.IngameUpgradeParam == SubSkillIngameScaleParam::IntParam1)
    {
        const float scaled = Scale(static_cast<float>(config.IntParam1), op, term);
        // Rounded back to an integer and kept from going below 0: 4 times a factor of 2.5 gives
        // 10, while 5 plus a term of -7 gives 0. The float slots have no such floor.
        config.IntParam1 = std::max(0, Engine::RoundToInt(scaled));
    }
    else if (float* slot = SlotOf(config, config.IngameUpgradeParam))
        *slot = Scale(*slot, op, term);
    return config;
}

float UnitSubSkillStatsResolver::GetParamValue(const UnitSubSkillConfig& config, SubSkillIngameScaleParam param)
{
    if (param == SubSkillIngameScaleParam::IntParam1)
        return static_cast<float>(config.IntParam1);
    // SlotOf hands out a writable pointer, so the slot is looked up in a copy and the caller's row
    // stays const.
    auto copy = config;
    const float* slot = SlotOf(copy, param);
    return slot ? *slot : 0;
}

SubSkillUpgradeBreakdown UnitSubSkillStatsResolver::GetUpgradeBreakdown(std::int32_t subSkillId,
                                                                        std::int32_t upgradeLevel) const
{
    const auto base = TryGetBase(subSkillId);
    const auto param = base ? base->IngameUpgradeParam : SubSkillIngameScaleParam::None;
    // HasComponent follows the operation alone; if the param names no slot, Original and Effective
    // are both 0 while Component still holds the term.
    if (base && base->IngameUpgradeOp != IngameUpgradeOp::None)
    {
        const auto op = base->IngameUpgradeOp;
        // A Duration of 4 with Add and 0.5 per level at level 3 gives Original 4, Component 1.5
        // and Effective 5.5. For Mul, Component is the full factor with IngameBase already in it.
        return SubSkillUpgradeBreakdown{
            .HasComponent = true,
            .Original = GetParamValue(*base, param),
            .Effective = GetParamValue(ApplyIngameUpgrade(*base, upgradeLevel), param),
            .Component = UpgradeTerm(*base, upgradeLevel),
            .Op = op,
            .IngameBase = op == IngameUpgradeOp::Mul ? base->IngameUpgradeBase : 0,
            .CoeffPerLevel = base->IngameUpgradeCoeff,
            .UpgradeLevel = upgradeLevel,
            .Param = param,
        };
    }
    // Reached by a missing row and by a row without an upgrade; Original and Effective are equal,
    // and both are 0 when there is no row.
    const float value = base ? GetParamValue(*base, param) : 0;
    return SubSkillUpgradeBreakdown{
        .Original = value, .Effective = value, .UpgradeLevel = upgradeLevel, .Param = param};
}

} // namespace Quellmark
