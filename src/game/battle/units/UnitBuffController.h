#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Quellmark {

class ActiveUnit;

// The temporary and standing modifiers of the units on the board: Berserk, Steampack and Battle Form,
// which sub-skills start, the Exhaustion that enemy fields lay on units, the Tap Dancer multipliers and
// the random mana-recovery buff. It keeps their state in the units' records, counts the timed ones down
// and shows their effects; the unit service and the skills read the multipliers.
class UnitBuffController final
{
public:
    using UnitList = std::vector<std::shared_ptr<ActiveUnit>>;

    static constexpr float MinExhaustMultiplier = 0.05f;
    static constexpr float TapDancerTimeScaleMin = 1.0f;
    static constexpr float TapDancerTimeScaleMax = 5.0f;
    // The effect material value "_Time_Scale" that speeds the tap-dance effect up, by its name hash.
    static int TapDancerTimeScalePropertyId();

    UnitBuffController(Contracts::IVfxService* vfx, Contracts::ITraitEffectService* traits,
                       Tavrik::Services::IRngService& rng);

    void TickBuffDurations(ActiveUnit& unit, float elapsed);
    // Each refuses without a unit, with a duration of 0 or less, or while the buff runs; a multiplier of 0
    // or less is stored as 1.
    bool TryStartBerserk(ActiveUnit* unit, float duration, float moveSpeedMul, float manaRecoveryMul);
    bool TryStartSteampack(ActiveUnit* unit, float duration, float attackSpeedMul, float manaRecoveryMul,
                           float moveSpeedMul, float damageMul);
    bool TryStartBattleForm(ActiveUnit* unit, float duration, float damageMul, float moveSpeedMul,
                            float manaRecoveryMul, bool refreshIfActive);
    bool RefreshBattleForm(ActiveUnit& unit, float duration, float damageMul, float moveSpeedMul,
                           float manaRecoveryMul);
    // How many units it exhausted.
    std::int32_t ApplyExhaustion(const UnitList& units, Engine::Vector2 center, float radius, float duration,
                                 float reductionPercent, std::string_view vfxKey);
    bool ApplyManaRecoveryBuffToRandomUnit(const UnitList& units, float multiplier);
    void ApplyTapDancer(ActiveUnit* unit, float moveSpeedMul, float manaRecoveryMul, float durationRemainingRate);
    void UpdateTapDancerVfx(ActiveUnit& unit, float durationRemainingRate);

    void ClearBerserkState(ActiveUnit* unit);
    void ClearSteampackState(ActiveUnit* unit);
    void ClearBattleFormState(ActiveUnit* unit);
    void ClearExhaustState(ActiveUnit* unit);

private:
    bool HasPermanentBattleForm(const ActiveUnit& unit) const;

    Contracts::IVfxService* _vfx;
    Contracts::ITraitEffectService* _traits;
    Tavrik::Services::IRngService& _rng;
};

} // namespace Quellmark
