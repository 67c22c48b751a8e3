#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/UnitCommonModifiers.h"
#include "game/data/records/ArkResults.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_set.h>

namespace Quellmark {
struct UnitSubSkillConfig;
}

namespace Quellmark::Contracts {

// What the Ark run's cards change on the bunker's weapon: factors neutral at 1, additions neutral at 0.
struct BunkerAttackModifiers
{
    float DamageMultiplier = 1;
    float AttackSpeedMultiplier = 1;
    float AddedKnockback = 0;
    float KnockbackMultiplier = 1;
    std::int32_t AddedProjectileCount = 0;
    std::int32_t AuxiliaryProjectileCount = 0;
    std::int32_t AddedPierce = 0;
    std::int32_t AddedBasicPierce = 0;
    std::int32_t OnHitSplitCount = 0;
    std::int32_t ReflectionCount = 0;
    float ProjectileSpeedMultiplier = 1;
    bool SteampackEnabled = false;
    float SteampackPowerBonus = 0;
    float SteampackTriggerMultiplier = 1;
    float SteampackDurationMultiplier = 1;

    static constexpr BunkerAttackModifiers Identity() { return {}; }
};

// The numeric parameters of a sub-skill row, in the order the cards name them.
enum class ArkSubSkillParam : std::int32_t
{
    Duration = 0,
    Period = 1,
    Radius = 2,
    Probability = 3,
    DamageMultiplier = 4,
    FloatParam1 = 5,
    FloatParam2 = 6,
    IntParam1 = 7,
    HealPercent = 8,
};

// The cards' change of one sub-skill: each parameter becomes (value + addend) x multiplier.
struct ArkSubSkillParamDeltas
{
    static constexpr std::size_t SlotCount = 9;
    std::array<float, SlotCount> Addends{};
    std::array<float, SlotCount> Multipliers{1, 1, 1, 1, 1, 1, 1, 1, 1};

    float Combine(ArkSubSkillParam param, float value) const;
};

// The cards' changes of the sub-skills, by sub-skill id, whoever has the sub-skill.
class ArkSubSkillOverrides final
{
public:
    using Map = std::unordered_map<std::int32_t, ArkSubSkillParamDeltas>;

    ArkSubSkillOverrides() = default;
    explicit ArkSubSkillOverrides(std::shared_ptr<const Map> map)
        : _map(std::move(map))
    {}

    // The shared view that changes nothing.
    static const std::shared_ptr<const ArkSubSkillOverrides>& Empty();

    bool HasAny() const { return _map && !_map->empty(); }
    const ArkSubSkillParamDeltas* Find(std::int32_t subSkillId) const;
    // The row with its parameters changed; the id, texts, icon and in-battle upgrade stay.
    UnitSubSkillConfig ApplyTo(const UnitSubSkillConfig& config) const;

private:
    std::shared_ptr<const Map> _map;
};

// The Ark run's card effects as ready answers: the bunker weapon's modifiers, each unit's modifiers and
// granted sub-skills, and the sub-skill overrides. Rebuilt at the run's start and after every card pick.
class IArkCardEffectContext
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkCardEffectContext> Declared{"Quellmark.Contracts",
                                                                                       "IArkCardEffectContext"};

    virtual ~IArkCardEffectContext() = default;

    virtual const BunkerAttackModifiers& Bunker() const = 0;
    // Identity for a unit without cards.
    virtual const UnitCommonModifiers& GetUnitCommon(std::int32_t unitId) const = 0;
    // In the order the cards granted them; the shared empty set for a unit without granted sub-skills.
    virtual const tsl::ordered_set<std::int32_t>& GetGrantedSubSkills(std::int32_t unitId) const = 0;
    virtual const ArkSubSkillOverrides& SubSkillOverrides() const = 0;
    virtual void RebuildFrom(const std::vector<ArkActiveCardEffect>& effects) = 0;
    virtual void Clear() = 0;
};

} // namespace Quellmark::Contracts
