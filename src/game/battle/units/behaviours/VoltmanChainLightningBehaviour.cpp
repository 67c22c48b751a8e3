/*
 * Turns a cast into a filled-in PsionicStormSpawnData and hands it to the storm service. Execute
 * takes damage, timing and the owned sub-skills from the unit's effective stats, then calls the
 * Resolve methods, which read the matching sub-skill rows from the skill engine and fall back on
 * the header's constants. The unit's collection level feeds the electrocute chance and the
 * electrocute damage per second. The storm service is set apart from the constructor, and until
 * that happens a cast does nothing.
 */
#include "game/battle/units/behaviours/VoltmanChainLightningBehaviour.h"

#include "engine/core/Numbers.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/objects/IPsionicStormService.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <algorithm>

namespace Quellmark {

VoltmanChainLightningBehaviour::VoltmanChainLightningBehaviour(IUnitSkillEngine& engine,
                                                               const IUnitCollectionService* unitCollection)
    : _engine(engine)
    , _unitCollection(unitCollection)
{}

float VoltmanChainLightningBehaviour::ResolveElectrocuteApplyDuration() const
{
    // A row's duration stands, 0 included.
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::VoltmanLv2ElectrocuteApply);
    return row ? row->Duration : ElectrocuteApplyDurationFallback;
}

float VoltmanChainLightningBehaviour::ResolveVoltmanElectrocuteChancePercent(std::int32_t outgameLevel) const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::VoltmanLv2ElectrocuteApply);
    // A row that is found is taken as it stands, zeros included; only a missing row brings in the
    // fallbacks. With those, level 4 gives 20 + 5 * 4 = 40 percent, and from level 16 on the clamp
    // holds the chance at 100.
    const float base = row ? row->Probability : VoltmanElectrocuteChanceBaseFallback;
    const float perLevel = row ? row->FloatParam1 : VoltmanElectrocuteChancePerLevelFallback;
    return std::clamp(base + perLevel * static_cast<float>(std::max(0, outgameLevel)), 0.0f, 100.0f);
}

std::int32_t VoltmanChainLightningBehaviour::ResolveVoltmanElectrocuteDotPerSecond(std::int32_t outgameLevel) const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::VoltmanLv9ElectrocuteDot);
    // Unlike the chance, a value of 0 or less counts as unset here. With the fallback of 3, level
    // 4 gives 12 per second and level 0 gives none.
    const float perLevel = row && row->FloatParam1 > 0 ? row->FloatParam1 : VoltmanElectrocuteDotPerLevelFallback;
    return std::max(0, Engine::RoundToInt(perLevel * static_cast<float>(std::max(0, outgameLevel))));
}

std::int32_t VoltmanChainLightningBehaviour::ResolveVoltmanManaOnKill() const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::VoltmanLv6ManaOnKill);
    return row && row->IntParam1 > 0 ? row->IntParam1 : VoltmanManaOnKillFallback;
}

float VoltmanChainLightningBehaviour::ResolveVoltmanStormGrowthMaxScale() const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::VoltmanLv12StormGrowth);
    return row && row->FloatParam1 > 0 ? row->FloatParam1 : VoltmanStormGrowthMaxScaleFallback;
}

void VoltmanChainLightningBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit,
                                             const Engine::Handle<EnemyFacade>& target)
{
    // A target that died during the cast still gives its place.
    if (!_storms || !target)
        return;
    const auto& stats = unit->Stats;
    // Without a collection service the level is 0: the chance stays at its base and the
    // electrocute damage per second at 0.
    const auto level = std::max(0, _unitCollection ? _unitCollection->GetUnitLevel(unit->ConfigId) : 0);
    PsionicStormSpawnData data;
    data.Origin = target->Position();
    data.Damage = UnitSkillHits::ToDamage(stats.BaseDamage);
    data.Duration = stats.EffectDuration;
    // The general EffectValue stat carries the time between strikes for this skill.
    data.Period = stats.EffectValue;
    data.Radius = PsionicStormBaseRadius;
    data.Scale = 1;
    data.ApplyElectrocute = stats.HasSubSkill(UnitSubSkillIds::VoltmanLv2ElectrocuteApply);
    if (data.ApplyElectrocute)
    {
        data.ElectrocuteDuration = ResolveElectrocuteApplyDuration();
        data.ElectrocuteChance = ResolveVoltmanElectrocuteChancePercent(level);
    }
    // Asked separately from ApplyElectrocute, so this value is filled in even for a unit that
    // lacks the apply sub-skill.
    if (stats.HasSubSkill(UnitSubSkillIds::VoltmanLv9ElectrocuteDot))
        data.ElectrocuteDotDamagePerSecond = ResolveVoltmanElectrocuteDotPerSecond(level);
    data.StormGrowthEnabled = stats.HasSubSkill(UnitSubSkillIds::VoltmanLv12StormGrowth);
    // Without growth the maximum equals the starting Scale of 1.
    data.StormGrowthMaxScale = data.StormGrowthEnabled ? ResolveVoltmanStormGrowthMaxScale() : 1.0f;
    if (stats.HasSubSkill(UnitSubSkillIds::VoltmanLv6ManaOnKill))
        data.ManaGainPerKill = ResolveVoltmanManaOnKill();
    data.AttackerElement = unit->Config.Element;
    data.DamageTextColor = unit->DamageTextColor;
    data.SourceUnitConfigId = unit->ConfigId;
    data.CanSeeStealth = stats.CanDetectStealth;
    data.CanAttackAir = stats.CanAttackAir;
    _storms->Spawn(data);
}

} // namespace Quellmark
