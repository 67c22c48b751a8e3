#pragma once

#include "framework/services/TypeKey.h"

#include "game/data/configs/UnitConfigs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Quellmark {

// What a unit given as a reward became: a new unit, or the reinforcement stones of one already owned.
struct UnitRewardClaimResult
{
    bool WasNewlyUnlocked = false;
    std::int32_t ConvertedStoneAmount = 0;
};

// The player's outgame units: which are owned, their levels and which were not looked at yet.
class IUnitCollectionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitCollectionService> Declared{"Quellmark.Units",
                                                                                        "IUnitCollectionService"};

    virtual ~IUnitCollectionService() = default;

    virtual bool IsUnitUnlocked(std::int32_t unitConfigId) const = 0;
    virtual std::int32_t GetUnlockedUnitCount() const = 0;
    // Buys a unit for its gem price; a refusal is told to the player and answers false.
    virtual bool TryUnlockUnit(std::int32_t unitConfigId) = 0;
    // Makes a configured unit that is not owned yet owned at level 1, without payment, and publishes
    // its unlock; anything else does nothing.
    virtual void ForceUnlockUnit(std::int32_t unitConfigId) = 0;
    // Unlocks a unit not owned yet; one already owned becomes its duplicate stones.
    virtual UnitRewardClaimResult ClaimUnitReward(std::int32_t unitConfigId) = 0;
    // Clears the unit's newly-acquired mark.
    virtual void MarkUnitAsViewed(std::int32_t unitConfigId) = 0;
    // The unit's outgame level; 0 for a unit not owned.
    virtual std::int32_t GetUnitLevel(std::int32_t unitConfigId) const = 0;
    virtual std::int32_t GetTotalUnitLevel() const = 0;
    virtual bool CanEnhanceUnit(std::int32_t unitConfigId) const = 0;
    // Raises the unit one level for stones and gold; a refusal is told to the player and answers false.
    virtual bool TryEnhanceUnit(std::int32_t unitConfigId) = 0;
    virtual std::int32_t GetMaxUnitLevel() const = 0;
    virtual std::optional<UnitLevelConfig> GetLevelConfig(std::int32_t level) const = 0;
    // The unit roster in table order.
    virtual const std::vector<UnitConfig>& GetAllUnitConfigs() const = 0;
};

// The forwarding base of the collection's decorators: every operation passes to the inner service
// unless a derived decorator changes it.
class UnitCollectionServiceDecorator : public IUnitCollectionService
{
public:
    // A missing inner service throws an ArgumentNullError naming "inner".
    explicit UnitCollectionServiceDecorator(std::shared_ptr<IUnitCollectionService> inner);

    std::int32_t GetUnitLevel(std::int32_t unitConfigId) const override;
    std::int32_t GetTotalUnitLevel() const override;
    bool IsUnitUnlocked(std::int32_t unitConfigId) const override;
    std::int32_t GetUnlockedUnitCount() const override;
    bool TryUnlockUnit(std::int32_t unitConfigId) override;
    void ForceUnlockUnit(std::int32_t unitConfigId) override;
    UnitRewardClaimResult ClaimUnitReward(std::int32_t unitConfigId) override;
    void MarkUnitAsViewed(std::int32_t unitConfigId) override;
    bool CanEnhanceUnit(std::int32_t unitConfigId) const override;
    bool TryEnhanceUnit(std::int32_t unitConfigId) override;
    std::int32_t GetMaxUnitLevel() const override;
    std::optional<UnitLevelConfig> GetLevelConfig(std::int32_t level) const override;
    const std::vector<UnitConfig>& GetAllUnitConfigs() const override;

protected:
    std::shared_ptr<IUnitCollectionService> Inner;
};

} // namespace Quellmark
