/*
 * Turns the numbers of the active modules into damage terms for units, bunker and support skills.
 * Module values are read again at each call, so a change in the active modules shows in the next
 * result without any refresh. Two things are kept instead: the support unit ids, collected once at
 * construction, and the randomly drawn units, renewed by NotifyBattleStarted, which has to run
 * before the timed bonus can reach a unit. GetModuleMultiplier returns a share to add, with 0 as
 * neutral, while the other public results are factors with 1 as neutral.
 */
#include "game/modes/ark/battle/ArkModuleDamageProvider.h"

#include "engine/core/Numbers.h"

#include "framework/services/MainInstaller.h"
#include "framework/services/PrivateSeeds.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Modes {

namespace {

using Kind = ArkModuleEffectType;

// An element without a damage bonus of its own, such as Support, gives no kind, and the caller
// then leaves its element factor at 1.
std::optional<Kind> ElementKind(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return Kind::FireElementDamageBonus;
    case ElementType::Ice: return Kind::IceElementDamageBonus;
    case ElementType::Thunder: return Kind::ThunderElementDamageBonus;
    case ElementType::Physical: return Kind::PhysicalElementDamageBonus;
    case ElementType::Void: return Kind::VoidElementDamageBonus;
    default: return std::nullopt;
    }
}

} // namespace

ArkModuleDamageProvider::ArkModuleDamageProvider(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                 const Contracts::IArkSessionState& session,
                                                 GameSessionModel& gameSession,
                                                 const Contracts::IArkModuleService* modules,
                                                 IArkUnitSlotService* slots)
    : _session(session)
    , _gameSession(gameSession)
    , _modules(modules)
    , _slots(slots)
    , _random(Tavrik::Services::PrivateSeeds::For("ArkModuleDamageProvider"))
{
    // A unit counts as support through either of its two elements, so a Fire unit with Support as
    // its sub-element can receive both the Fire and the support bonus.
    for (const auto& unit : ArkBattleRows<UnitConfig>(configs))
        if (unit.Element == ElementType::Support || unit.SubElement == ElementType::Support)
            _supportUnits.insert(unit.Id);
    _drawnUnits.reserve(4);
    _work.reserve(9);
}

// The looked-up service is not stored, so one bound after construction is found at the next call.
// Null means that no module service exists, and the bonuses then fall back to neutral.
const Contracts::IArkModuleService* ArkModuleDamageProvider::Modules() const
{
    if (_modules)
        return _modules;
    auto bound = Tavrik::Services::MainInstaller::TryResolve<Contracts::IArkModuleService>();
    return bound ? bound->get() : nullptr;
}

std::optional<float> ArkModuleDamageProvider::Value(ArkModuleEffectType type, std::int32_t index) const
{
    const auto* modules = Modules();
    return modules ? modules->TryGetActiveModuleEffectValue(type, index) : std::nullopt;
}

// Dropping 0 and below keeps a negative value from turning a bonus into a penalty, and lets
// GetModuleMultiplier divide by a period without checking it again.
std::optional<float> ArkModuleDamageProvider::Positive(ArkModuleEffectType type, std::int32_t index) const
{
    const auto value = Value(type, index);
    return value && *value > 0.0f ? value : std::nullopt;
}

void ArkModuleDamageProvider::NotifyBattleStarted()
{
    // Cleared before any early return, so the units of an earlier battle cannot keep their bonus
    // when this one draws none.
    _drawnUnits.clear();
    if (!_session.IsActive())
        return;
    const auto target = Value(Kind::TimedRandomUnitsDamageBonus, RandomUnitsTargetCountIndex);
    if (!target)
        return;
    auto* slots = _slots;
    // Holds the looked-up service until the method ends, since slots is only a plain pointer to
    // it.
    std::shared_ptr<IArkUnitSlotService> bound;
    if (!slots)
    {
        auto found = Tavrik::Services::MainInstaller::TryResolve<IArkUnitSlotService>();
        bound = found ? *found : nullptr;
        slots = bound.get();
    }
    auto count = Engine::ToInt32Saturating(*target);
    if (count <= 0 || !slots)
        return;
    _work = slots->GetBattleUnitIds();
    if (_work.empty())
        return;
    const auto size = static_cast<std::int32_t>(_work.size());
    count = std::min(count, size);
    // A partial shuffle: step i swaps a random entry from position i onward into place i, so no
    // position is drawn twice. With four ids and a count of 2, the first step picks among
    // positions 0 to 3 and the second among 1 to 3. The count was capped at the size above, which
    // keeps the upper bound of the distribution at 0 or more.
    for (std::int32_t i = 0; i < count; ++i)
    {
        const auto j = std::uniform_int_distribution<std::int32_t>(0, size - i - 1)(_random);
        std::swap(_work[static_cast<std::size_t>(i)], _work[static_cast<std::size_t>(i + j)]);
        _drawnUnits.push_back(_work[static_cast<std::size_t>(i)]);
    }
}

// Gives a percentage and not a factor, because one caller adds it to other percentages and another
// turns it into a factor of its own.
float ArkModuleDamageProvider::LowHealthPercent() const
{
    const auto rate = Positive(Kind::LowHealthDamageBonus, LowHealthRateIndex);
    const auto threshold = Positive(Kind::LowHealthDamageBonus, LowHealthThresholdIndex);
    const auto& player = _gameSession.Player();
    if (!rate || !threshold || player.MaxHp() <= 0)
        return 0.0f;
    // Cross-multiplied in double, so integer division cannot blur the limit. With 200 maximum
    // health and a threshold of 30, 59 health gives 5900 < 6000 and counts as low, while exactly
    // 60 does not.
    const bool low = static_cast<double>(player.CurrentHp.Value()) * 100.0 <
                     static_cast<double>(*threshold) * static_cast<double>(player.MaxHp());
    return low ? *rate : 0.0f;
}

// Percentages are summed before the division, so the bonuses do not compound: 15 for time, 20 for
// low health and 8 for module count give 0.43. Ids below 1 get no bonus at all, not even the ones
// that ignore the unit.
float ArkModuleDamageProvider::GetModuleMultiplier(std::int32_t sourceUnitConfigId)
{
    if (!_session.IsActive() || sourceUnitConfigId < 1)
        return 0.0f;
    const auto seconds = _gameSession.Wave().WaveElapsedSeconds;
    float percent = 0;
    if (const auto rate = Positive(Kind::TimeBasedDamageBonus, TimeBasedRateIndex))
        if (const auto period = Positive(Kind::TimeBasedDamageBonus, TimeBasedPeriodIndex))
            percent += *rate * std::trunc(seconds / *period);
    percent += LowHealthPercent();
    if (const auto rate = Positive(Kind::ModuleCountDamageBonus, ModuleCountRateIndex))
        if (const auto* modules = Modules())
            percent += *rate * static_cast<float>(modules->GetActiveModuleCount());
    // The units are fixed at the battle's start, but the bonus waits for its trigger time,
    // inclusive. That time is read with Value and not Positive, so a trigger time of 0 is valid
    // and means from the first second.
    if (std::ranges::find(_drawnUnits, sourceUnitConfigId) != _drawnUnits.end())
        if (const auto rate = Positive(Kind::TimedRandomUnitsDamageBonus, RandomUnitsRateIndex))
            if (const auto time = Value(Kind::TimedRandomUnitsDamageBonus, RandomUnitsTriggerTimeIndex);
                time && seconds >= *time)
                percent += *rate;
    return percent / 100.0f;
}

float ArkModuleDamageProvider::ShieldFactor(bool targetHasShield) const
{
    if (!targetHasShield)
        return 1.0f;
    const auto rate = Positive(Kind::EnemyShieldDamageBonus, ShieldRateIndex);
    return rate ? 1.0f + *rate / 100.0f : 1.0f;
}

// The three factors multiply, unlike the summed percentages above: 1.2 for the shield, 1.1 for the
// element and 1.5 for support give 1.98.
float ArkModuleDamageProvider::GetFinalDamageMultiplier(ElementType attackerElement, std::int32_t sourceUnitConfigId,
                                                        bool targetHasShield)
{
    if (!_session.IsActive())
        return 1.0f;
    float element = 1.0f;
    if (const auto kind = ElementKind(attackerElement))
        if (const auto rate = Positive(*kind, ElementRateIndex))
            element = 1.0f + *rate / 100.0f;
    float support = 1.0f;
    if (_supportUnits.contains(sourceUnitConfigId))
        if (const auto rate = Positive(Kind::SupportUnitPerformanceBonus, SupportRateIndex))
            support = 1.0f + *rate / 100.0f;
    return ShieldFactor(targetHasShield) * element * support;
}

// Damage that takes this path gets the shield bonus alone, without element or support factors.
float ArkModuleDamageProvider::GetBypassFinalDamageMultiplier(bool targetHasShield)
{
    return _session.IsActive() ? ShieldFactor(targetHasShield) : 1.0f;
}

float ArkModuleDamageProvider::GetBunkerDamageMultiplier()
{
    return _session.IsActive() ? 1.0f + LowHealthPercent() / 100.0f : 1.0f;
}

// Does not check which unit casts the skill; calling it only for support skills is up to the
// caller.
float ArkModuleDamageProvider::GetSupportSkillMultiplier()
{
    if (!_session.IsActive())
        return 1.0f;
    const auto rate = Positive(Kind::SupportUnitPerformanceBonus, SupportRateIndex);
    return rate ? 1.0f + *rate / 100.0f : 1.0f;
}

// The two reductions multiply when the hit is a self-destruct: 40 and 50 leave 0.6 * 0.5 = 0.3 of
// the damage. For other hits only the first one applies.
float ArkModuleDamageProvider::GetBunkerIncomingDamageMultiplier(bool isSelfDestruct)
{
    if (!_session.IsActive())
        return 1.0f;
    // Each reduction stops at none of the damage, so that two reductions past 100 do not multiply
    // back into damage.
    float factor = 1.0f;
    if (const auto rate = Positive(Kind::BunkerDamageReduction, BunkerReductionRateIndex))
        factor = std::max(0.0f, 1.0f - *rate / 100.0f);
    if (isSelfDestruct)
        if (const auto rate = Positive(Kind::SuicideEnemyDamageReduction, SuicideReductionRateIndex))
            factor *= std::max(0.0f, 1.0f - *rate / 100.0f);
    return factor;
}

} // namespace Quellmark::Modes
