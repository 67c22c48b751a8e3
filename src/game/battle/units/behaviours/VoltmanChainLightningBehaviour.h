#pragma once

#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class IPsionicStormService;
class IUnitSkillEngine;

// The voltman's cast: a lightning storm falls where the target stands and strikes whatever is under it
// every period while it lasts. Sub-skills let it electrocute what it hits, give the voltman mana for
// its kills and grow while it lasts.
class VoltmanChainLightningBehaviour final : public IUnitSkillBehaviour
{
public:
    static constexpr float PsionicStormBaseRadius = 1.5f;
    static constexpr float ElectrocuteApplyDurationFallback = 3;
    static constexpr float VoltmanElectrocuteChanceBaseFallback = 20;
    static constexpr float VoltmanElectrocuteChancePerLevelFallback = 5;
    static constexpr float VoltmanElectrocuteDotPerLevelFallback = 3;
    static constexpr float VoltmanStormGrowthMaxScaleFallback = 2.5f;
    static constexpr std::int32_t VoltmanManaOnKillFallback = 10;

    VoltmanChainLightningBehaviour(IUnitSkillEngine& engine, const IUnitCollectionService* unitCollection);

    UnitSkillType Type() const override { return UnitSkillType::ChainLightningOrbs; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& target) override;
    void SetPsionicStormService(IPsionicStormService* storms) { _storms = storms; }

    float ResolveElectrocuteApplyDuration() const;
    float ResolveVoltmanElectrocuteChancePercent(std::int32_t outgameLevel) const;
    std::int32_t ResolveVoltmanElectrocuteDotPerSecond(std::int32_t outgameLevel) const;
    std::int32_t ResolveVoltmanManaOnKill() const;
    float ResolveVoltmanStormGrowthMaxScale() const;

private:
    IUnitSkillEngine& _engine;
    const IUnitCollectionService* _unitCollection;
    IPsionicStormService* _storms = nullptr;
};

} // namespace Quellmark
