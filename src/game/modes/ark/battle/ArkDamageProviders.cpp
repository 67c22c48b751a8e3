/*
 * Wraps the ordinary damage providers so that an Ark run can replace their answers. Each call asks
 * the session whether a run is active and otherwise forwards to the wrapped provider, so a run can
 * start or end without the providers being swapped. During a run the base damage comes from the
 * stat service, the two multipliers are zero, and the critical chance comes from the card context.
 */
#include "game/modes/ark/battle/ArkDamageProviders.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/PrivateSeeds.h"
#include "game/contracts/modes/IArkCardEffectContext.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/modes/ark/stats/IArkStatService.h"

#include <algorithm>

namespace Quellmark::Modes {

namespace {

// Throws while the provider is still being built, which is why the later calls use the wrapped
// provider without a null test.
template <typename T>
std::shared_ptr<T> Checked(std::shared_ptr<T> inner)
{
    if (!inner)
        throw Engine::ArgumentNullError("inner");
    return inner;
}

} // namespace

ArkBaseDamageProvider::ArkBaseDamageProvider(std::shared_ptr<Contracts::IBaseDamageProvider> inner,
                                             const Contracts::IArkSessionState& session, const IArkStatService* stats)
    : _inner(Checked(std::move(inner)))
    , _session(session)
    , _stats(stats)
{}

float ArkBaseDamageProvider::GetBaseDamage()
{
    if (!_session.IsActive())
        return _inner->GetBaseDamage();
    // A stat service given at construction wins over the bound one.
    if (_stats)
        return static_cast<float>(_stats->TechPower());
    // The lookup is repeated on each call and its result is not kept, so a service bound later is
    // still found. With none bound, or a null one, the base damage is zero.
    auto bound = Tavrik::Services::MainInstaller::TryResolve<IArkStatService>();
    return bound && *bound ? static_cast<float>((*bound)->TechPower()) : 0.0f;
}

ArkUnitMultiplierProvider::ArkUnitMultiplierProvider(std::shared_ptr<Contracts::IUnitMultiplierProvider> inner,
                                                     const Contracts::IArkSessionState& session)
    : _inner(Checked(std::move(inner)))
    , _session(session)
{}

float ArkUnitMultiplierProvider::GetUnitMultiplier(SkillId skillId)
{
    return _session.IsActive() ? 0.0f : _inner->GetUnitMultiplier(skillId);
}

ArkUWMultiplierProvider::ArkUWMultiplierProvider(std::shared_ptr<Contracts::IUWMultiplierProvider> inner,
                                                 const Contracts::IArkSessionState& session)
    : _inner(Checked(std::move(inner)))
    , _session(session)
{}

float ArkUWMultiplierProvider::GetUWMultiplier(SkillId skillId)
{
    return _session.IsActive() ? 0.0f : _inner->GetUWMultiplier(skillId);
}

ArkCriticalProvider::ArkCriticalProvider(std::shared_ptr<Contracts::ICriticalProvider> inner,
                                         const Contracts::IArkSessionState& session,
                                         const Contracts::IArkCardEffectContext& cards,
                                         const Tavrik::DataExtensions::IConfigsProvider& configs)
    : _inner(Checked(std::move(inner)))
    , _session(session)
    , _cards(cards)
    , _random(Tavrik::Services::PrivateSeeds::For("ArkCriticalProvider"))
{
    // The multiplier is copied once here and stays at zero when there is no player row.
    if (const auto player = configs.TryGetConfig<PlayerConfig>())
        _critDamageMultiplier = player->BaseCriticalDamageMultiplier;
}

Contracts::CriticalRoll ArkCriticalProvider::RollCritical(SkillId skillId, std::int32_t sourceUnitConfigId)
{
    if (!_session.IsActive())
        return _inner->RollCritical(skillId, sourceUnitConfigId);
    const auto chance = _cards.GetUnitCommon(sourceUnitConfigId).CriticalChanceAdd;
    // Without crit cards no random number is drawn, so such hits do not advance the sequence.
    if (chance <= 0.0f)
        return {};
    const auto limited = std::min(chance, 1.0f);
    // The shift keeps 24 random bits, and dividing by 2 to the 24th gives a value from 0 up to but
    // not including 1. A float holds 24 bits exactly, so the cast cannot round up to 1. A chance
    // of 0.25 passes for rolls below 0.25, and a full chance skips the draw.
    const bool critical =
        limited >= 1.0f || static_cast<float>(static_cast<double>(_random() >> 8) / 16777216.0) < limited;
    // The multiplier is filled in for a failed roll too, so callers must look at IsCritical first.
    return {.IsCritical = critical, .DamageMultiplier = _critDamageMultiplier};
}

} // namespace Quellmark::Modes
