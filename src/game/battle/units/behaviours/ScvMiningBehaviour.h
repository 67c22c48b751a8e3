#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

class GameSessionModel;
class IGachaService;
class IInGameUnitUpgradeService;
class ISummonProbabilityUpgradeService;
class IUnitSkillEngine;
struct UnitSubSkillConfig;

// The mining unit's cast. The unit is always on a trip: one starts when it reaches the board and
// again after every cast, and may strike gas as it starts. Each cast ends the trip, pays out a random
// amount of minerals and, with the develop sub-skills, may bring a free skill or summon level.
class ScvMiningBehaviour final : public IUnitSkillBehaviour
{
public:
    static constexpr float MineralGetVerticalOffset = 0.5f;
    static constexpr float DualVfxHorizontalOffset = 0.25f;

    struct Services
    {
        Tavrik::Services::Commands::ICommandService<GameSessionModel>& Commands;
        Tavrik::Services::IRngService& Rng;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        Contracts::IVfxService* Vfx = nullptr;
        const IUnitCollectionService* UnitCollection = nullptr;
        IGachaService* Gacha = nullptr;
        ISummonProbabilityUpgradeService* SummonProbability = nullptr;
        const IInGameUnitUpgradeService* UnitUpgrades = nullptr;
    };

    ScvMiningBehaviour(IUnitSkillEngine& engine, Services services);

    UnitSkillType Type() const override { return UnitSkillType::CoinMining; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;
    void BeginMining(ActiveUnit& unit);
    void ClearMiningState(ActiveUnit& unit);
    void TryScvMiningDevelopProcs(const ActiveUnit& unit);

private:
    std::int32_t CollectionLevel(const ActiveUnit& unit) const;

    IUnitSkillEngine& _engine;
    Services _services;
};

} // namespace Quellmark
