#pragma once

#include "game/battle/units/UnitService.h"
#include "game/contracts/GameForward.h"

#include <vector>

namespace Quellmark {

class IGachaService;
class IInGameUnitUpgradeService;
class IProjectileService;
class ISummonProbabilityUpgradeService;
class IVoidSpawnService;

// What the unit cast behaviours work with beside the unit service. The references are required;
// every pointer may be absent, and the part of a cast that needs an absent one is skipped.
struct UnitSkillBehaviourServices
{
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    ICombatService& Combat;
    GameSessionModel& Session;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& SessionCommands;
    Tavrik::Services::IRngService& Rng;
    const BoardBounds& Board;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    Contracts::IDebuffService* Debuffs = nullptr;
    Contracts::IDamageTextService* DamageTexts = nullptr;
    const Contracts::IRelicService* Relics = nullptr;
    Contracts::IVfxService* Vfx = nullptr;
    IProjectileService* Projectiles = nullptr;
    IShadowCloneService* ShadowClones = nullptr;
    Contracts::ITraitEffectService* Traits = nullptr;
    const IUnitCollectionService* UnitCollection = nullptr;
    const ISkillCollectionService* SkillCollection = nullptr;
    IGachaService* Gacha = nullptr;
    ISummonProbabilityUpgradeService* SummonProbability = nullptr;
    const IInGameUnitUpgradeService* UnitUpgrades = nullptr;
    IVoidSpawnService* VoidSpawns = nullptr;
};

// The cast behaviour of every unit skill type, in the order the unit service builds them.
std::vector<UnitServiceDependencies::BehaviourFactory> BuildUnitSkillBehaviours(UnitSkillBehaviourServices services);

} // namespace Quellmark
