#pragma once

#include "engine/core/Lifetime.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/data/configs/TraitConfigs.h"

#include <unordered_map>
#include <vector>

namespace Quellmark {

class ITraitService;

// Sums the values of the traits in the unlocked slots, locked or not: account-wide sums by effect type
// and unit trait sums by effect and unit. The sums are rebuilt on the first read after a change.
class TraitEffectService final : public Contracts::ITraitEffectService
{
public:
    static constexpr std::int32_t UnitKeyStride = 1000;

    // Without a trait service every sum is 0; without the unit collection no unit trait applies.
    TraitEffectService(const std::vector<TraitConfig>& traitConfigs, ITraitService* traitService,
                       const IUnitCollectionService* unitCollection);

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
    void Invalidate() override { _dirty = true; }

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    static std::int32_t ToUnitKey(TraitEffectType effectType, std::int32_t unitConfigId);
    void EnsureBuilt();
    std::int32_t CommonTotal(TraitEffectType effectType);

    Engine::LifetimeToken _lifetime;
    ITraitService* _traitService;
    const IUnitCollectionService* _unitCollection;
    std::unordered_map<std::int32_t, TraitConfig> _configById;
    std::unordered_map<TraitEffectType, std::int32_t> _commonTotals;
    std::unordered_map<std::int32_t, std::int32_t> _unitTotals;
    bool _dirty = true;
};

} // namespace Quellmark
