/*
 * Keeps the values derived from the player's hit points and attack modifiers up to date. Observers
 * set up in the constructor track the lowest hit point share and recompute the attack power, while
 * the setters for the maximum and the overheal pull the hit points down to the new cap.
 */
#include "game/data/models/PlayerModel.h"

#include "engine/core/Numbers.h"

#include <algorithm>

namespace Quellmark {

PlayerModel::PlayerModel(std::int32_t maxHp, std::int32_t startMineral, float baseAttackPower, std::int32_t startGas)
    : CurrentHp(maxHp)
    , Mineral(startMineral)
    , Gas(startGas)
    , ComputedAttackPower(baseAttackPower)
    , _maxHp(maxHp)
    , _baseAttackPower(baseAttackPower)
{
    AttackPowerModifiers.OnChanged().Add({_lifetime, [this] { RecalculateAttackPower(); }});
    CurrentHp.Observe({_lifetime, [this](const std::int32_t&, const std::int32_t&) {
                           _lowestHpShare = std::min(_lowestHpShare, HpShare());
                       }});
    ResetLowestHp();
}

float PlayerModel::HpShare() const
{
    return _maxHp > 0 ? static_cast<float>(CurrentHp.Value()) / static_cast<float>(_maxHp) : 0.0f;
}

void PlayerModel::ResetLowestHp()
{
    _lowestHpShare = HpShare();
}

std::int32_t PlayerModel::HealCapHp() const
{
    if (_overhealPercent < 1)
        return _maxHp;
    // Computed in 64 bits so that the product cannot overflow, and the division drops the
    // fraction: 150 with 15 percent gives 22 extra, so the cap is 172.
    const std::int64_t overheal = static_cast<std::int64_t>(_maxHp) * _overhealPercent / 100;
    return Engine::SaturateToInt32(static_cast<std::int64_t>(_maxHp) + overheal);
}

void PlayerModel::SetMaxHp(std::int32_t maxHp)
{
    // Stored before the clamp, since both the cap and the share taken by the hit point observer
    // use the new maximum.
    _maxHp = maxHp;
    ClampCurrentHpToHealCap();
}

void PlayerModel::SetOverhealPercent(std::int32_t percent)
{
    _overhealPercent = percent < 0 ? 0 : percent;
    ClampCurrentHpToHealCap();
}

void PlayerModel::ClampCurrentHpToHealCap()
{
    const std::int32_t cap = HealCapHp();
    if (CurrentHp.Value() > cap)
        CurrentHp.SetValue(cap);
}

void PlayerModel::RecalculateAttackPower()
{
    // Starts from the base each time, so modifiers never compound on an earlier result.
    ComputedAttackPower.SetValue(AttackPowerModifiers.ComputeFinal(_baseAttackPower));
}

} // namespace Quellmark
