#pragma once

#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/contracts/battle/UnitStatsResolverDecorator.h"
#include "game/data/configs/UnitConfigs.h"

#include <functional>
#include <map>
#include <optional>

namespace Quellmark {

// The fields that a preview scenario bends so that its unit's signature moves come often and where the
// stage shows them. A field left empty keeps the resolved value.
struct PreviewStatsOverride
{
    std::optional<float> BaseDamage{};
    std::optional<float> MoveSpeed{};
    std::optional<float> DetectRange{};
    std::optional<float> SkillRange{};
    std::optional<float> ManaAmount{};
    std::optional<float> EffectValue{};
    std::optional<float> ExplosionRadiusMultiplier{};
    std::optional<std::int32_t> RocketSplitCountBonus{};

    // A new record with the given fields replaced and every other one copied, through the record's own
    // floors.
    static EffectiveUnitStats With(const EffectiveUnitStats& stats, const PreviewStatsOverride& values);
};

// The unit stats of the preview: the battle's own resolution, then the scenario's transform of the unit.
class PreviewUnitStatsResolver final : public UnitStatsResolverDecorator
{
public:
    using Transform = std::function<EffectiveUnitStats(const EffectiveUnitStats&)>;

    explicit PreviewUnitStatsResolver(std::shared_ptr<IUnitStatsResolver> inner);

    // Sets or replaces the unit's transform.
    void SetOverride(std::int32_t unitConfigId, Transform transform);

    EffectiveUnitStats Resolve(std::int32_t unitConfigId) override;

private:
    std::map<std::int32_t, Transform> _overrides;
};

// The sub-skill rows of the preview: the battle's rows, then the scenario's transform of the row. A
// transform may read the scenario's state, so it is asked at each look-up.
class PreviewSubSkillStatsResolver final : public IUnitSubSkillStatsResolver
{
public:
    using Transform = std::function<UnitSubSkillConfig(UnitSubSkillConfig)>;

    explicit PreviewSubSkillStatsResolver(std::shared_ptr<IUnitSubSkillStatsResolver> inner);

    void SetOverride(std::int32_t subSkillId, Transform transform);

    std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId) const override;
    std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId,
                                                      std::int32_t upgradeLevel) const override;
    SubSkillUpgradeBreakdown GetUpgradeBreakdown(std::int32_t subSkillId, std::int32_t upgradeLevel) const override;

private:
    std::optional<UnitSubSkillConfig> Apply(std::int32_t subSkillId, std::optional<UnitSubSkillConfig> row) const;

    std::shared_ptr<IUnitSubSkillStatsResolver> _inner;
    std::map<std::int32_t, Transform> _overrides;
};

} // namespace Quellmark
