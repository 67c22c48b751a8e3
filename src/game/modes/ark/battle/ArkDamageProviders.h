#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IDamageProviders.h"

#include <memory>
#include <random>

namespace Quellmark::Contracts {
class IArkCardEffectContext;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

class IArkStatService;

// The damage sum's base while an Ark run is on: the Ark tech power in place of the player's attack.
class ArkBaseDamageProvider final : public Contracts::IBaseDamageProvider
{
public:
    // Without a stat service the bound one is looked up when first asked.
    ArkBaseDamageProvider(std::shared_ptr<Contracts::IBaseDamageProvider> inner,
                          const Contracts::IArkSessionState& session, const IArkStatService* stats = nullptr);

    float GetBaseDamage() override;

private:
    std::shared_ptr<Contracts::IBaseDamageProvider> _inner;
    const Contracts::IArkSessionState& _session;
    const IArkStatService* _stats;
};

// No per-skill unit bonus in an Ark run.
class ArkUnitMultiplierProvider final : public Contracts::IUnitMultiplierProvider
{
public:
    ArkUnitMultiplierProvider(std::shared_ptr<Contracts::IUnitMultiplierProvider> inner,
                              const Contracts::IArkSessionState& session);

    float GetUnitMultiplier(SkillId skillId) override;

private:
    std::shared_ptr<Contracts::IUnitMultiplierProvider> _inner;
    const Contracts::IArkSessionState& _session;
};

// No per-skill extra damage in an Ark run.
class ArkUWMultiplierProvider final : public Contracts::IUWMultiplierProvider
{
public:
    ArkUWMultiplierProvider(std::shared_ptr<Contracts::IUWMultiplierProvider> inner,
                            const Contracts::IArkSessionState& session);

    float GetUWMultiplier(SkillId skillId) override;

private:
    std::shared_ptr<Contracts::IUWMultiplierProvider> _inner;
    const Contracts::IArkSessionState& _session;
};

// The critical roll of an Ark run: only a unit's crit cards give it a chance, and a critical deals the
// player row's base critical damage; relics, traits and the base rate play no part.
class ArkCriticalProvider final : public Contracts::ICriticalProvider
{
public:
    ArkCriticalProvider(std::shared_ptr<Contracts::ICriticalProvider> inner, const Contracts::IArkSessionState& session,
                        const Contracts::IArkCardEffectContext& cards,
                        const Tavrik::DataExtensions::IConfigsProvider& configs);

    Contracts::CriticalRoll RollCritical(SkillId skillId, std::int32_t sourceUnitConfigId) override;

private:
    std::shared_ptr<Contracts::ICriticalProvider> _inner;
    const Contracts::IArkSessionState& _session;
    const Contracts::IArkCardEffectContext& _cards;
    float _critDamageMultiplier = 0;
    std::mt19937 _random;
};

} // namespace Quellmark::Modes
