/*
 * Adds up a critical rate from base values read at construction, the upgrade percent and the trait
 * percent, clamps it to a cap and rolls against it with a private generator. While the Horde
 * session is inactive, the roll goes to the inner provider and the private generator does not
 * advance. The required collaborators are held as references, so they must outlive this object.
 */
#include "game/modes/horde/HordeCriticalProvider.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/modes/HordeCombatSettingsFallback.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/modes/horde/HordeConfigRows.h"

#include <algorithm>

namespace Quellmark::Modes {
HordeCriticalProvider::HordeCriticalProvider(Contracts::ICriticalProvider* inner,
                                             const Contracts::IHordeSessionState* sessionState,
                                             const Contracts::IHordeUpgradeService* upgradeService,
                                             const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                             std::optional<std::mt19937> rng,
                                             Contracts::ITraitEffectService* traitEffectService)
    : _inner(RequiredArgument(inner, "inner"))
    , _sessionState(RequiredArgument(sessionState, "sessionState"))
    , _upgradeService(RequiredArgument(upgradeService, "upgradeService"))
    , _configs(RequiredArgument(configsProvider, "configsProvider"))
    , _rng(rng ? *rng : PrivateEngine("HordeCriticalProvider"))
    , _traitEffectService(traitEffectService)
{
    const auto player = _configs.GetConfig<PlayerConfig>();
    _baseCriticalRate = player.BaseCriticalRate;
    _baseCriticalDamageMultiplier = player.BaseCriticalDamageMultiplier;
}

// Reads the cap on first use and keeps it for the object's life. A percent of 80 becomes 0.8, and
// 150 is held to 1.0.
float HordeCriticalProvider::CritRateCap()
{
    if (!_critRateCap)
    {
        const auto percent = Contracts::HordeCombatSettingsFallback::Read(_configs).CritRateCapPercent;
        _critRateCap = std::min(1.0f, static_cast<float>(percent) / 100.0f);
    }
    return *_critRateCap;
}

Contracts::CriticalRoll HordeCriticalProvider::RollCritical(SkillId skillId, std::int32_t sourceUnitConfigId)
{
    if (!_sessionState.IsActive())
        return _inner.RollCritical(skillId, sourceUnitConfigId);
    float multiplier = _baseCriticalDamageMultiplier;
    float rate = _baseCriticalRate + _upgradeService.GetCumulativeEffectPercent(HordeUpgradeType::Critical) / 100.0f;
    // An id below 1 leaves the traits out. Percents become fractions before they are added: a base
    // of 0.05, 20 from the upgrade and 10 from the traits give 0.35.
    if (sourceUnitConfigId >= 1 && _traitEffectService)
    {
        rate += _traitEffectService->GetCriticalRatePercent() / 100.0f;
        multiplier += _traitEffectService->GetCriticalDamagePercent() / 100.0f;
    }
    // The cap comes after the bonuses, and it limits the rate but not the multiplier.
    rate = std::min(rate, CritRateCap());
    // At either end the outcome is certain, so no number is drawn and the generator's sequence
    // stays where it is.
    if (rate <= 0.0f)
        return {.IsCritical = false, .DamageMultiplier = multiplier};
    if (rate >= 1.0f)
        return {.IsCritical = true, .DamageMultiplier = multiplier};
    const double draw = std::generate_canonical<double, 53>(_rng);
    return {.IsCritical = draw < rate, .DamageMultiplier = multiplier};
}

} // namespace Quellmark::Modes
