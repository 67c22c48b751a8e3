#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace Quellmark {

class CameraController;
class EnemyFacade;
class ICombatService;
class IEnemySpawnerService;

// Keeps the allied voidlings: places new ones in a ring around where they are summoned, walks each to
// the nearest enemy on screen and strikes it, pushes them apart, takes the enemies' blows on them, and
// summons more at a victim when chain spawn is on.
class VoidSpawnService final : public ReentrantTickService, public IVoidSpawnService
{
public:
    static constexpr std::string_view PrefabKey = "Prefabs/Units/Voidling";
    static constexpr std::string_view SuperiorPrefabKey = "Prefabs/Units/SuperiorVoidling";
    static constexpr std::int32_t DefaultVoidlingAttackDamage = 50;
    static constexpr std::int32_t MaxActiveVoidlings = 50;
    static constexpr float MinSpawnDistance = 3.0f;
    static constexpr float MaxSpawnDistance = 4.5f;
    static constexpr float ChainMinSpawnDistance = 0.2f;
    static constexpr float ChainMaxSpawnDistance = 0.6f;
    static constexpr float SeparationRadius = 0.6f;
    static constexpr float SeparationWeight = 1.1f;
    static constexpr float GoldenAngle = 2.399963f;
    static constexpr float OnscreenTargetMargin = 1.0f;
    static constexpr std::int32_t VarianceMinPercent = 95;
    static constexpr std::int32_t VarianceMaxPercentExclusive = 106;

    VoidSpawnService(IPrefabPool<VoidlingFacade>& pool, IEnemySpawnerService& enemySpawnerService,
                     ICombatService& combatService, Tavrik::Services::IRngService* rngService,
                     Tavrik::Services::IMessageBrokerService* messageBroker,
                     Contracts::IDamageTextService* damageTextService, CameraController* cameraController);

    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(_active.size()); }
    // In spawn order; a voidling killed during the frame stays listed until the next update.
    const std::vector<Engine::Handle<VoidlingFacade>>& Active() const { return _active; }
    void Spawn(Engine::Vector2 origin, std::int32_t count, const VoidlingStats& stats, std::int32_t attackDamage,
               std::int32_t casterUnitConfigId) override;
    void Update(float deltaTime) override;
    void DespawnAll() override { RequestClearAll(); }
    Engine::Handle<VoidlingFacade> TryGetNearestVoidling(Engine::Vector2 from, float maxRange) const override;
    Engine::Handle<VoidlingFacade> TryGetVoidlingById(std::int32_t instanceId) const override;
    void ApplyDamageToVoidling(const Engine::Handle<VoidlingFacade>& target, std::int32_t damage) override;
    void SetChainSpawn(bool enabled, const VoidlingStats& stats, std::int32_t attackDamage,
                       std::int32_t countPerKill) override;
    void SetSuperiorVoidling(bool enabled, float chancePercent, const VoidlingStatMultipliers& multipliers,
                             std::int32_t casterUnitConfigId) override;

    // A set origin replaces every spawn's own; the ring is where around it they appear.
    void SetSpawnPlacement(std::optional<Engine::Vector2> origin, float minDistance, float maxDistance);

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    void Place(Engine::Vector2 origin, std::int32_t count, const VoidlingStats& stats, std::int32_t attackDamage,
               float minDistance, float maxDistance);
    Engine::Vector2 RandomRingOffset(float minDistance, float maxDistance);
    // The enemies that the voidlings read in this update (see UpdateInternal).
    void RunBehaviour(const Engine::Handle<VoidlingFacade>& voidling, float deltaTime, const Engine::Rect* targetArea);
    // From now until the update ends the voidlings read a copy of the list as it stands.
    void HoldEnemies();
    Engine::Vector2 BlendSeparation(const VoidlingFacade& self, Engine::Vector2 seek) const;
    // The voidling's place, as kept from the last search while neither it nor a parent of it has been
    // placed anew and nothing has been doomed; read through its transform otherwise.
    Engine::Vector2 SearchedPlace(std::size_t index, const VoidlingFacade& voidling) const;
    // Whether the box around the voidlings' places still holds, and drawing it again.
    bool SearchBoundHolds() const;
    void DrawSearchBound() const;
    void RemoveAt(std::size_t index);

    IPrefabPool<VoidlingFacade>& _pool;
    IEnemySpawnerService& _enemySpawnerService;
    ICombatService& _combatService;
    Tavrik::Services::IRngService* _rngService;
    Contracts::IDamageTextService* _damageTextService;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    CameraController* _cameraController;
    std::minstd_rand _varianceRng;
    std::vector<Engine::Handle<VoidlingFacade>> _active;
    // Where each listed voidling stood at the nearest-voidling searches, with the transforms' change and
    // doom counts then: every enemy without a target asks the search every frame, with the voidlings
    // unmoved between one enemy's question and the next.
    struct SearchedVoidling
    {
        const VoidlingFacade* Voidling = nullptr;
        Engine::Vector2 Place;
        std::uint64_t At = 0;
        std::uint64_t Dooms = 0;
    };
    mutable std::vector<SearchedVoidling> _searched;
    // The box around the places of the listed voidlings whose objects live, for the same searches: a
    // search from farther than its range from every side of it finds none without reading a voidling.
    // It holds while the list is the same, nothing has been doomed and every change to a transform since
    // it was drawn was an enemy's placement (each of which counts one change and one placement), when
    // no voidling is an enemy's or under one. The crowd moves between any two searches, and each read
    // every voidling's parents to learn that it had not moved.
    struct SearchBound
    {
        bool Drawn = false;
        // False while a voidling is an enemy's or under one, whose placements would move it.
        bool Usable = false;
        bool Empty = true;
        Engine::Vector2 Low;
        Engine::Vector2 High;
        std::uint64_t AtChange = 0;
        std::uint64_t AtPlacements = 0;
        std::uint64_t Dooms = 0;
        std::uint64_t AtListChange = 0;
    };
    mutable SearchBound _bound;
    // Counts every change to the list of voidlings.
    std::uint64_t _listChanges = 0;
    // The list of enemies that the update reads: the spawner's own, or from the first strike on the copy
    // of it in storage kept so that a warm frame allocates nothing.
    const std::vector<Engine::Handle<EnemyFacade>>* _enemies = nullptr;
    std::vector<Engine::Handle<EnemyFacade>> _enemiesSeen;
    std::int32_t _nextInstanceId = 0;
    float _spawnMinDistance = MinSpawnDistance;
    float _spawnMaxDistance = MaxSpawnDistance;
    bool _hasSpawnOriginOverride = false;
    Engine::Vector2 _spawnOriginOverride;
    bool _chainSpawnEnabled = false;
    VoidlingStats _chainSpawnStats;
    std::int32_t _chainSpawnDamage = 0;
    std::int32_t _chainSpawnCount = 1;
    bool _superiorEnabled = false;
    float _superiorChancePercent = 0;
    VoidlingStatMultipliers _superiorMultipliers = VoidlingStatMultipliers::None();
    std::int32_t _superiorCasterUnitConfigId = 0;
    std::int32_t _casterUnitConfigId = 0;
};

} // namespace Quellmark
