#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

#include <cstdint>

namespace Quellmark {

class PlayerGrowthMultiplierSource;
struct UnitConfig;
struct UnitDamageBreakdown;

enum class UnitAttackDisplayKind : std::int32_t
{
    None = 0,
    Damage = 1,
    Mining = 2,
    Duration = 3,
};

// The one value a unit panel shows as a unit's attack: a damage with its growth bonus, a mining range
// or an effect duration.
struct UnitAttackPreview
{
    UnitAttackDisplayKind Kind = UnitAttackDisplayKind::None;
    // Without in-battle growth, and with it.
    std::int32_t BaseValue = 0;
    std::int32_t FinalValue = 0;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    float DurationSeconds = 0;

    std::int32_t BonusValue() const { return FinalValue - BaseValue; }

    static UnitAttackPreview None() { return {}; }
    static UnitAttackPreview Damage(std::int32_t base, std::int32_t final);
    static UnitAttackPreview Mining(std::int32_t min, std::int32_t max);
    static UnitAttackPreview Duration(float seconds);

    bool operator==(const UnitAttackPreview&) const = default;
};

class IUnitAttackPreviewService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitAttackPreviewService> Declared{"Quellmark",
                                                                                           "IUnitAttackPreviewService"};

    virtual ~IUnitAttackPreviewService() = default;

    // At the current levels, at an in-battle upgrade level, or at one and an outgame level.
    virtual UnitAttackPreview GetPreview(std::int32_t unitConfigId) = 0;
    virtual UnitAttackPreview GetPreview(std::int32_t unitConfigId, std::int32_t upgradeLevel) = 0;
    virtual UnitAttackPreview GetPreview(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                         std::int32_t unitLevel) = 0;
};

// Turns a unit's damage breakdown into its attack preview, with the relic and growth bonuses of the
// unit's element.
class UnitAttackPreviewService final : public IUnitAttackPreviewService
{
public:
    // Without a relic service the relic factor is 1.
    UnitAttackPreviewService(IUnitStatsResolver& statsResolver, const Tavrik::DataExtensions::IConfigsProvider& configs,
                             Contracts::IRelicService* relicService, const PlayerGrowthMultiplierSource& growth);

    UnitAttackPreview GetPreview(std::int32_t unitConfigId) override;
    UnitAttackPreview GetPreview(std::int32_t unitConfigId, std::int32_t upgradeLevel) override;
    UnitAttackPreview GetPreview(std::int32_t unitConfigId, std::int32_t upgradeLevel, std::int32_t unitLevel) override;

    // The nearest integer (halves to even), at least 1, times the growth, truncated and at least 1.
    static std::int32_t ToDamage(float value, float growth);

private:
    UnitAttackPreview Build(std::int32_t unitConfigId, const UnitDamageBreakdown& breakdown);
    float Growth(const UnitConfig& row, std::int32_t unitConfigId) const;

    IUnitStatsResolver& _statsResolver;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Contracts::IRelicService* _relicService;
    const PlayerGrowthMultiplierSource& _growth;
};

} // namespace Quellmark
