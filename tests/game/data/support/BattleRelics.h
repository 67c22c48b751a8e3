#pragma once

#include "game/contracts/IRelicService.h"

namespace Testing {

// The base of the relic doubles that battle tests set effect values on: owns nothing and upgrades
// nothing, so a double overrides only the effect reads.
class BattleRelics : public Quellmark::Contracts::IRelicService
{
public:
    std::int32_t GetRelicLevel(std::int32_t) const override { return 0; }
    std::int32_t GetRelicCopies(std::int32_t) const override { return 0; }
    std::int32_t GetTotalRelicLevel() const override { return 0; }
    float GetEffectValue(std::int32_t) const override { return 0; }
    std::int32_t GetEffectCap(std::int32_t) const override { return 0; }
    float GetDamageMultiplier(Quellmark::ElementType) const override { return 1; }
    bool CanUpgrade(std::int32_t) const override { return false; }
    bool TryUpgrade(std::int32_t) override { return false; }
    void AddCopies(std::int32_t, std::int32_t) override {}
    void MarkRelicAsViewed(std::int32_t) override {}
    void ResetAll() override {}
    const std::vector<Quellmark::RelicConfig>& GetAllRelicConfigs() const override { return _rows; }
    std::optional<Quellmark::RelicUpgradeConfig> GetUpgradeConfig(std::int32_t) const override { return {}; }

private:
    std::vector<Quellmark::RelicConfig> _rows;
};

} // namespace Testing
