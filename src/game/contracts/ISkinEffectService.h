#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/records/SkinRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// The counted skin of one skin group and its two effect values.
struct SkinEffectContribution
{
    std::int32_t SkinId = 0;
    std::string GroupKey;
    std::int32_t Rank = 0;
    float Effect1 = 0;
    float Effect2 = 0;
};

struct SkinEffectTotals
{
    float Effect1Sum = 0;
    float Effect2Sum = 0;
    std::int32_t ContributingGroupCount = 0;

    bool HasAny() const { return ContributingGroupCount > 0; }
};

// The collection bonus of the owned bunker skins: the best owned skin of each group adds flat bunker
// hit points and a damage percent.
class ISkinEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkinEffectService> Declared{"Quellmark.Contracts",
                                                                                    "ISkinEffectService"};

    virtual ~ISkinEffectService() = default;

    // The weapon slot's for Weapon, the body slot's for any other value.
    virtual SkinEffectTotals GetTotals(Data::Skins::SkinSlotType slot) = 0;
    // Ordered by skin id.
    virtual const std::vector<SkinEffectContribution>& GetContributions(Data::Skins::SkinSlotType slot) = 0;
    virtual float GetBunkerHpFlat() = 0;
    // A fraction: 0.15 is +15 %.
    virtual float GetSkinDamageMultiplier() = 0;
};

} // namespace Quellmark::Contracts
