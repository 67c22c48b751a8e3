#pragma once

#include "game/contracts/GameForward.h"
#include "game/contracts/IRelicService.h"

namespace Quellmark {

// The relics as every battle rule sees them: no effect value and no damage multiplier while an Ark
// run is on; levels, copies, upgrades and the rows stay the relics' own for the screens.
class ArkBlockedRelicService final : public Contracts::IRelicService
{
public:
    ArkBlockedRelicService(Contracts::IRelicService& inner, const Contracts::IArkSessionState& ark);

    std::int32_t GetRelicLevel(std::int32_t relicId) const override;
    std::int32_t GetRelicCopies(std::int32_t relicId) const override;
    std::int32_t GetTotalRelicLevel() const override;
    float GetEffectValue(std::int32_t relicId) const override;
    std::int32_t GetEffectCap(std::int32_t relicId) const override;
    float GetDamageMultiplier(ElementType element) const override;
    bool CanUpgrade(std::int32_t relicId) const override;
    bool TryUpgrade(std::int32_t relicId) override;
    void AddCopies(std::int32_t relicId, std::int32_t count) override;
    void MarkRelicAsViewed(std::int32_t relicId) override;
    void ResetAll() override;
    const std::vector<RelicConfig>& GetAllRelicConfigs() const override;
    std::optional<RelicUpgradeConfig> GetUpgradeConfig(std::int32_t level) const override;

private:
    Contracts::IRelicService& _inner;
    const Contracts::IArkSessionState& _ark;
};

} // namespace Quellmark
