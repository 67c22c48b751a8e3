#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/BoardBounds.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Tavrik::Services {
class MessageBrokerService;
class RngService;
template <typename TGameLogic>
class CommandService;
} // namespace Tavrik::Services

namespace Quellmark {

class CameraController;
class CombatService;
class DebuffService;
class GameSessionModel;
class GroundZoneService;
class IProjectileService;
class IPsionicStormService;
class IRocketMissileService;
class IShadowCloneService;
class ISkillElementRankTracker;
class ISnowballProjectileService;
class IVoidSpawnService;
class PreviewAlwaysMinRngService;
class PreviewEnemyController;
class PreviewMaxLevelUnitCollectionService;
class PreviewNoDamageTextService;
class PreviewSubSkillStatsResolver;
class PreviewUnitStatsResolver;
class SubSkillRegistry;
class UnitCombatPreviewStageView;
class UnitFacade;
class UnitService;

// The private world of one preview: a small battle of its own over the battle's shared pools, effects
// and tables. Everything but the unit service is set when it is made; the unit service comes once the
// scenario's own services exist.
struct PreviewCombatContext
{
    const Tavrik::DataExtensions::IConfigsProvider& ConfigsProvider;
    Contracts::IVfxService* VfxService = nullptr;
    Contracts::IRelicService* RelicService = nullptr;
    IPrefabPool<UnitFacade>& UnitPool;
    std::shared_ptr<Tavrik::Services::MessageBrokerService> Broker{};
    std::shared_ptr<GameSessionModel> Session{};
    std::shared_ptr<Tavrik::Services::CommandService<GameSessionModel>> Commands{};
    std::shared_ptr<CombatService> Combat{};
    std::shared_ptr<DebuffService> Debuff{};
    std::shared_ptr<GroundZoneService> GroundZone{};
    std::shared_ptr<PreviewNoDamageTextService> DamageText{};
    std::shared_ptr<PreviewAlwaysMinRngService> Rng{};
    std::shared_ptr<Tavrik::Services::RngService> LayoutRng{};
    std::shared_ptr<PreviewMaxLevelUnitCollectionService> MaxLevelCollection{};
    std::shared_ptr<PreviewUnitStatsResolver> StatsResolver{};
    std::shared_ptr<PreviewSubSkillStatsResolver> SubSkillStatsResolver{};
    std::shared_ptr<SubSkillRegistry> SubSkillRegistry{};
    std::shared_ptr<PreviewEnemyController> Enemies{};
    Engine::Handle<UnitCombatPreviewStageView> Stage{};
    std::shared_ptr<Quellmark::CameraController> CameraController{};
    Engine::Rect ViewRect{};
    Engine::Vector2 UnitBunkerPosition{};
    Engine::Vector2 StageBunkerPosition{};
    Engine::Vector2 ScreenCenter{};
    BoardBounds UnitBounds;
    BoardBounds StageBounds;
    std::shared_ptr<Quellmark::UnitService> UnitService{};
    // The world itself, for work that must keep it standing until it ends.
    std::weak_ptr<PreviewCombatContext> Self{};

    // What scenarios look up in the game's locator for the pools and services the driver does not hold.
    template <typename T>
    static T* TryResolveGlobal()
    {
        const auto found = Tavrik::Services::MainInstaller::TryResolve<T>();
        return found ? found->get() : nullptr;
    }

    // The arena around `playerPosition` that sees the whole view: enemies spawn 0.6 of its longer side
    // away, shots fly up, objects leave 30 away.
    static BoardBounds CreateBounds(Engine::Vector2 playerPosition, const Engine::Rect& viewRect);
};

// The services that a scenario makes for its unit's casts before the unit service exists; the unit
// service gets every one that is set.
struct PreviewUnitServiceDeps
{
    ISnowballProjectileService* Snowball = nullptr;
    IProjectileService* Projectile = nullptr;
    IShadowCloneService* ShadowClone = nullptr;
    IPsionicStormService* PsionicStorm = nullptr;
    IRocketMissileService* RocketMissile = nullptr;
    IVoidSpawnService* VoidSpawn = nullptr;
    const ISkillCollectionService* SkillCollection = nullptr;
    ISkillElementRankTracker* ElementRankTracker = nullptr;
};

// The script of one unit's preview, used for one run.
class IUnitPreviewScenario
{
public:
    virtual ~IUnitPreviewScenario() = default;

    virtual std::int32_t UnitConfigId() const = 0;
    virtual Engine::Vector2 ResolveUnitBunkerPosition(const UnitCombatPreviewStageView& stage) const = 0;
    // World units; negative lowers the stage camera.
    virtual float CameraOffsetY() const = 0;
    virtual void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) = 0;
    virtual void Begin(PreviewCombatContext& context) = 0;
    virtual void Tick(PreviewCombatContext& context, float deltaTime) = 0;
    virtual void End(PreviewCombatContext& context) = 0;
};

} // namespace Quellmark
