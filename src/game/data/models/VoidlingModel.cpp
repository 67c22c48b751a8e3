#include "game/data/models/VoidlingModel.h"

namespace Quellmark {

VoidlingModel::VoidlingModel(const VoidlingStats& stats, std::int32_t attackDamage)
    : MaxHp(stats.MaxHp)
    , CurrentHp(stats.MaxHp)
    , MoveSpeed(stats.MoveSpeed)
    , AttackSpeed(stats.AttackSpeed)
    , AttackRange(stats.AttackRange)
    , AttackDamage(attackDamage)
{}

bool VoidlingModel::ApplyDamage(std::int32_t amount)
{
    if (amount <= 0 || !IsAlive.Value())
        return false;
    // Compared in 64 bits so that a huge hit on low hit points cannot wrap.
    if (static_cast<std::int64_t>(CurrentHp.Value()) - amount >= 1)
    {
        CurrentHp.SetValue(CurrentHp.Value() - amount);
        return false;
    }
    CurrentHp.SetValue(0);
    IsAlive.SetValue(false);
    return true;
}

} // namespace Quellmark
