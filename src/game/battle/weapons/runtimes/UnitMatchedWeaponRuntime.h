#pragma once

#include "game/battle/weapons/AncientWeaponRuntimeContext.h"
#include "game/battle/weapons/IAncientWeaponRuntime.h"

#include <string_view>

namespace Quellmark {

namespace Contracts {
struct UnitMatchedWeaponSnapshot;
}

// A weapon made for one unit: it does nothing itself, but grants its parameters to that unit as
// bonuses while the unit is on the board. Its ring shows full while the unit is away.
class UnitMatchedWeaponRuntime final : public IAncientWeaponRuntime
{
public:
    static constexpr std::string_view KeyDensestCenterMinLevel = "DensestCenterMinLevel";
    static constexpr std::string_view KeyShurikenSpreadBonusDeg = "ShurikenSpreadBonusDeg";

    UnitMatchedWeaponRuntime(std::int32_t weaponId, std::int32_t unitConfigId,
                             const AncientWeaponRuntimeContext& context);

    std::int32_t WeaponId() const override { return _weaponId; }
    std::int32_t UnitConfigId() const { return _unitConfigId; }
    float CooldownRatio01() const override { return _active ? 0.0f : 1.0f; }
    bool IsActive() const override { return _active; }
    void OnRunStart() override;
    void Tick(float deltaTime) override;
    void OnRunEnd() override;
    void ResetCooldown() override {}
    void ReduceCooldown(float) override {}

    Contracts::UnitMatchedWeaponSnapshot BuildSnapshot() const;

private:
    std::int32_t _weaponId;
    std::int32_t _unitConfigId;
    const AncientWeaponRuntimeContext& _context;
    bool _active = false;
};

} // namespace Quellmark
