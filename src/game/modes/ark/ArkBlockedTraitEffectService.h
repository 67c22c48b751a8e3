#pragma once

#include "game/contracts/GameForward.h"
#include "game/contracts/ITraitEffectService.h"

namespace Quellmark {

// The traits as an Ark run sees them: every sum is 0 and no unit has a trait while the run is on.
class ArkBlockedTraitEffectService final : public Contracts::ITraitEffectService
{
public:
    ArkBlockedTraitEffectService(Contracts::ITraitEffectService& inner, const Contracts::IArkSessionState& ark);

    float GetUnitDamagePercent() override;
    float GetUnitMoveSpeedPercent() override;
    float GetManaRecoveryPercent() override;
    float GetCriticalRatePercent() override;
    float GetCriticalDamagePercent() override;
    float GetElementDamagePercent(ElementType element) override;
    float GetBunkerMaxHpPercent() override;
    float GetDamageTakenReductionPercent() override;
    std::int32_t GetWaveMineralBonus() override;
    std::int32_t GetWaveBunkerHeal() override;
    float GetBossDamagePercent() override;
    float GetDebuffedEnemyFinalDamagePercent() override;
    std::optional<std::int32_t> TryGetUnitTraitValue(std::int32_t unitConfigId, TraitEffectType effectType) override;
    void Invalidate() override;

private:
    Contracts::ITraitEffectService& _inner;
    const Contracts::IArkSessionState& _ark;
};

} // namespace Quellmark
