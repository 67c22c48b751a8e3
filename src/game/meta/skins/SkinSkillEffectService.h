#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/data/configs/SkinConfigs.h"

#include <tsl/ordered_map.h>
#include <unordered_map>

namespace Quellmark {

namespace Contracts {
class ISkinCatalogService;
} // namespace Contracts

// The skin skills of the owned body skin groups, each at the group's highest owned rank. Recomputed
// on the first query after a grant or a rank-up.
class SkinSkillEffectService final : public Contracts::ISkinSkillEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinSkillEffectService> Declared{"Quellmark.Skins",
                                                                                        "SkinSkillEffectService"};

    // Without configs, or with an unreadable table, no skin skill exists.
    SkinSkillEffectService(const Tavrik::DataExtensions::IConfigsProvider* configs,
                           const Contracts::ISkinCatalogService& catalog, const Contracts::ISkinEquipService& equip,
                           Tavrik::Services::IMessageBrokerService& broker);
    ~SkinSkillEffectService() override;

    void ApplyTo(Contracts::SkillResearchBonus& bonus, std::int32_t skillConfigId) override;
    std::optional<Contracts::SkinSkillEffectResolved> TryResolve(std::string_view groupKey,
                                                                 std::int32_t rank) const override;
    const std::vector<Contracts::SkinSkillEffectResolved>& GetActiveEffects() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    static Contracts::SkinSkillEffectResolved Evaluate(const BunkerSkinSkillConfig& row, std::int32_t rank);
    std::int32_t OwnedTopRank(const std::string& groupKey) const;
    void RefreshIfStale();

    Engine::LifetimeToken _lifetime;
    const Contracts::ISkinCatalogService& _catalog;
    const Contracts::ISkinEquipService& _equip;
    Tavrik::Services::IMessageBrokerService& _broker;
    tsl::ordered_map<std::int32_t, std::vector<BunkerSkinSkillConfig>> _rowsBySkill;
    std::unordered_map<std::string, std::int32_t> _topRanks;
    std::vector<Contracts::SkinSkillEffectResolved> _active;
    bool _stale = true;
};

} // namespace Quellmark
