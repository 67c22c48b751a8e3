#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IDamageProviders.h"

#include <optional>
#include <random>

namespace Quellmark::Contracts {
class IHordeSessionState;
class IHordeUpgradeService;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

// The critical roll of a Horde run: the player's base rate and multiplier, the run's bought critical
// upgrade and, for a unit's hit, the traits' bonuses, under the Horde cap. It replaces the inner chain
// during a Horde run and is the inner provider's roll outside one.
class HordeCriticalProvider final : public Contracts::ICriticalProvider
{
public:
    // A missing generator is made here, seeded by the platform.
    HordeCriticalProvider(Contracts::ICriticalProvider* inner, const Contracts::IHordeSessionState* sessionState,
                          const Contracts::IHordeUpgradeService* upgradeService,
                          const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                          std::optional<std::mt19937> rng, Contracts::ITraitEffectService* traitEffectService);

    Contracts::CriticalRoll RollCritical(SkillId skillId, std::int32_t sourceUnitConfigId) override;

private:
    float CritRateCap();

    Contracts::ICriticalProvider& _inner;
    const Contracts::IHordeSessionState& _sessionState;
    const Contracts::IHordeUpgradeService& _upgradeService;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    float _baseCriticalRate = 0;
    float _baseCriticalDamageMultiplier = 0;
    std::mt19937 _rng;
    Contracts::ITraitEffectService* _traitEffectService;
    std::optional<float> _critRateCap;
};

} // namespace Quellmark::Modes
