#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/contracts/battle/UnitDiagnostics.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Quellmark {

struct UnitConfig;

// The units that the player has put on the board in the battle being played: summoning them when the
// held skills meet their requirements, their per-frame life of movement, mana and casts, and the
// support that sub-skills, enemy skills and mode effects ask of them. "The unit with an id" is always
// the first one on the board with that config id.
class IUnitService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitService> Declared{"Quellmark.Battle.Units", "IUnitService"};

    virtual ~IUnitService() = default;

    virtual bool HasAnySummoned() const = 0;
    virtual std::int32_t ActiveCount() const = 0;
    virtual bool IsActive(std::int32_t unitConfigId) const = 0;
    virtual std::int32_t GetMaxSummonCount(std::int32_t unitConfigId) const = 0;
    // Below 1: no limit on the number of distinct units.
    virtual std::int32_t MaxSummonUnitTypeCount() const = 0;
    virtual bool IsAtSummonLimit(std::int32_t unitConfigId) const = 0;
    // The shown unit nearest to the position within the distance; on equal distance the later one.
    virtual std::optional<std::int32_t> TryGetUnitAt(Engine::Vector2 worldPosition, float maxDistance) const = 0;
    // 0..1; 0 without the unit or when it has no mana to fill.
    virtual float GetManaRatio(std::int32_t unitConfigId) const = 0;
    virtual std::optional<EffectiveUnitStats> TryGetActiveUnitStats(std::int32_t unitConfigId) const = 0;
    // The mana of the first unit with the id on the board; none without one.
    virtual std::optional<UnitManaDiagnostics> TryGetManaDiagnostics(std::int32_t unitConfigId) const = 0;
    // Whether the held skills meet the unit's requirements. Throws for an id without a row.
    virtual bool CanSummon(std::int32_t unitConfigId) = 0;
    // The player's summon: refused without a word by the tutorial or the unit's maximum, with a toast
    // by the limit on distinct units or by unmet requirements. Nothing is paid and no skill is spent.
    virtual void Summon(std::int32_t unitConfigId) = 0;
    // Up to the unit's maximum, whatever it requires.
    virtual void ForceSummon(std::int32_t unitConfigId) = 0;
    virtual void Dismiss(std::int32_t unitConfigId) = 0;
    virtual void DismissAll() = 0;
    virtual void StartService() = 0;
    virtual void StopService() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Cleanup() = 0;
    virtual std::span<const UnitConfig> GetAllUnitConfigs() const = 0;
    // What a passive coin-boost unit on the board does to the waves: the factor of a wave's enemy count
    // and the raise of kill minerals.
    virtual std::int32_t GetSpawnMultiplier() const = 0;
    virtual float GetMineralBonusRate() const = 0;

    // Each answers how many units it changed, or whether it changed one.
    virtual std::int32_t RestoreAllUnitsManaByRatio(float ratio, std::string_view vfxKey) = 0;
    virtual bool RestoreRandomAllyManaByRatio(std::int32_t excludeUnitConfigId, float ratio,
                                              std::string_view vfxKey) = 0;
    virtual std::int32_t RestoreAllUnitsManaFlat(std::int32_t excludeUnitConfigId, float amount,
                                                 std::string_view vfxKey) = 0;
    virtual bool ApplyManaRecoveryBuffToRandomUnit(float multiplier) = 0;
    virtual std::int32_t ApplyExhaustion(Engine::Vector2 center, float radius, float duration, float reductionPercent,
                                         std::string_view vfxKey) = 0;
    virtual bool IsBerserkActive(std::int32_t unitConfigId) const = 0;
    virtual bool TryStartBerserk(std::int32_t unitConfigId, float duration, float moveSpeedMul,
                                 float manaRecoveryMul) = 0;
    virtual bool IsSteampackActive(std::int32_t unitConfigId) const = 0;
    virtual bool TryStartSteampack(std::int32_t unitConfigId, float duration, float attackSpeedMul,
                                   float manaRecoveryMul, float moveSpeedMul, float damageMul) = 0;
    virtual bool TryStartBattleForm(std::int32_t unitConfigId, float duration, float damageMul, float moveSpeedMul,
                                    float manaRecoveryMul, bool refreshIfActive) = 0;
    virtual void GrantBunkerShield(std::int32_t maxLayers) = 0;
    virtual void HealBunkerByMaxHpRatio(float ratioOfMaxHp) = 0;
    virtual bool HasActiveUnitWithSubSkill(std::int32_t subSkillId) const = 0;
    virtual void ApplyBunkerEmpower(std::int32_t unitConfigId, float multiplier) = 0;
    virtual void ApplyTapDancer(std::int32_t unitConfigId, float moveSpeedMul, float manaRecoveryMul,
                                float durationRemainingRate) = 0;
    virtual bool TryFireAssassinExtraThrow(std::int32_t unitConfigId, std::int32_t starCount, float spreadDeg,
                                           float damageMultiplier, float intervalSeconds) = 0;
    virtual bool TryApplyMindControlProc(std::int32_t unitConfigId, float duration, float attackSpeedMultiplier) = 0;
    virtual bool TryApplyBlindProc(std::int32_t unitConfigId, float duration) = 0;
    virtual bool TryApplyHealReductionProc(std::int32_t unitConfigId, float duration, float radius,
                                           float reductionRatio) = 0;
};

} // namespace Quellmark
