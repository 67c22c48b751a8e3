#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleDirector.h"
#include "game/modes/ark/ui/lobby/ArkStagePicture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AssetCatalog;
class SceneObject;
class Texture;
} // namespace Engine
namespace Quellmark::Contracts {
class IDecorativeBattleFigures;
}

namespace Quellmark::Ui {

class ArkLobbyBattleStageView;

// The decorative battle behind the Ark lobby panel: loads its scene, the bunker, the current stage's
// enemies and the effects by address, builds the director that plays them and takes the scene's
// picture. Everything made is kept, so that Release gives it all back; a load that Release overtakes
// gives back what still arrives and builds nothing.
class ArkLobbyBattleStage final
{
public:
    static constexpr std::string_view StagePrefabAddress = "Prefabs/ArkLobbyBattleStage";
    static constexpr std::string_view BunkerPrefabAddress = "Prefabs/Player";
    // The lobby's battle stage is shown 1360 units wide and, on the tallest canvas, 1490 high beside the
    // deck and 1946 high above the deck in its edit mode: its picture's longer side at most.
    static constexpr float ShownUnits = 1946;
    static constexpr std::string_view HiddenBunkerChildren[] = {"PlayerCanvas", "Circle"};
    // The bunker's range ring on the stage's ground, which the lobby shows whole, with this much of the
    // ground around it, in world units.
    static constexpr std::string_view RangeRingPath = "Ground/RangeRing";
    static constexpr float RangeRingRoom = 0.3f;
    static constexpr std::size_t MaxEnemyKinds = 4;
    static constexpr int MaxAliveEnemies = 6;
    static constexpr int ProjectilePoolSize = 12;
    static constexpr int MuzzleVfxPoolSize = 3;
    static constexpr int ImpactVfxPoolSize = 6;
    static constexpr int DeathVfxPoolSizePerKind = 2;
    static constexpr std::int32_t BunkerAttackConfigId = 1;
    static constexpr float DefaultSpawnInterval = 1.0f;
    static constexpr float FallbackAttackInterval = 0.25f;
    static constexpr float FallbackProjectileSpeed = 12.0f;
    static constexpr float FallbackRange = 16.0f;
    static constexpr float FallbackMoveSpeed = 0.3f;

    struct EnemyKinds
    {
        std::vector<EnemyConfig> Kinds;
        float SpawnInterval = DefaultSpawnInterval;
    };

    explicit ArkLobbyBattleStage(std::shared_ptr<Engine::AssetCatalog> catalog);
    ~ArkLobbyBattleStage();
    ArkLobbyBattleStage(const ArkLobbyBattleStage&) = delete;
    ArkLobbyBattleStage& operator=(const ArkLobbyBattleStage&) = delete;

    // Loads the stage unless it is loaded or loading; a failure of the load reaches the caller.
    Engine::Task<> AcquireAsync(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t stageConfigId,
                                Engine::CancellationToken cancellation);
    // Gives back everything; at any time, also during a load.
    void Release();

    bool IsLoaded() const;
    // A load runs that no release has overtaken.
    bool IsAcquiring() const { return _isAcquiring && _acquiringGeneration == _generation; }
    // The scene's picture while it is loaded; null otherwise.
    std::shared_ptr<Engine::Texture> Picture();
    // Where the bunker's range ring lies across the picture's height, with its room; none while nothing
    // is loaded or the stage has no ring or no camera.
    std::optional<ArkStagePicture::Band> RangeRingBand() const;
    const std::shared_ptr<ArkLobbyBattleDirector>& Director() const { return _director; }
    std::size_t InstanceCount() const { return _instances.size(); }

    static EnemyKinds CollectEnemyKinds(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                        std::int32_t stageConfigId);
    static float ParseFirstFloat(std::string_view text, float fallback);
    static void AppendKinds(const Tavrik::DataExtensions::IConfigsProvider& configs,
                            const std::vector<std::int32_t>& ids, std::vector<EnemyConfig>& kinds);
    static ArkBunkerAttackConfig ResolveAttackConfig(const Tavrik::DataExtensions::IConfigsProvider* configs);

private:
    using Instances = std::vector<Engine::Handle<Engine::SceneObject>>;

    Engine::Task<> LoadStageAsync(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t stageConfigId,
                                  std::int32_t generation, Engine::CancellationToken cancellation);
    Engine::Task<Engine::Handle<Engine::SceneObject>> InstantiateSafeAsync(std::string address,
                                                                           Engine::Handle<Engine::SceneObject> parent,
                                                                           Engine::CancellationToken cancellation);
    std::vector<Engine::Task<Engine::Handle<Engine::SceneObject>>>
    StartPoolLoads(const std::string& address, int count, const Engine::Handle<Engine::SceneObject>& parent,
                   const Engine::CancellationToken& cancellation);
    Engine::Task<Instances> AwaitAll(std::vector<Engine::Task<Engine::Handle<Engine::SceneObject>>> loads,
                                     std::int32_t generation);
    void Register(std::int32_t generation, const Engine::Handle<Engine::SceneObject>& instance);
    void RegisterAll(std::int32_t generation, const Instances& objects);

    static Engine::Handle<Engine::SceneObject> SetupBunker(const Contracts::IDecorativeBattleFigures* figures,
                                                           const Engine::Handle<Engine::SceneObject>& bunker);
    static std::vector<ArkLobbyBattleDirector::EnemyAgent>
    BuildAgents(const Contracts::IDecorativeBattleFigures* figures, const Instances& enemies,
                const std::vector<EnemyConfig>& kinds);
    static Instances CollectTransforms(const Contracts::IDecorativeBattleFigures* figures, const Instances& objects);
    static ArkLobbyBattleDirector::EffectPool CollectParticles(const Contracts::IDecorativeBattleFigures* figures,
                                                               const Instances& objects);

    std::shared_ptr<Engine::AssetCatalog> _catalog;
    Instances _instances;
    Engine::Handle<ArkLobbyBattleStageView> _view;
    std::shared_ptr<ArkLobbyBattleDirector> _director;
    ArkStagePicture _picture{ShownUnits};
    std::int32_t _generation = 0;
    bool _isAcquiring = false;
    std::int32_t _acquiringGeneration = 0;
};

} // namespace Quellmark::Ui
