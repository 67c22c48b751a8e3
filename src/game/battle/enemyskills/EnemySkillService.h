#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/enemyskills/EnemySkillRuntime.h"
#include "game/battle/enemyskills/IEnemySkillService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IEnemyCombatQueries.h"

#include <array>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace Tavrik::DataExtensions {
template <typename T>
class ConfigTable;
} // namespace Tavrik::DataExtensions

namespace Quellmark {

class BoardBounds;
class EnemyModel;
class IEnemySkillVfxService;
class IEnemySpawnerService;

// Runs the skills that enemy rows list: one slot per listed id from spawn to despawn, each cooling down,
// coming up for its duration and resting again through its behaviour. It answers the damage pipeline
// whether a hit is evaded and how much a shield soaks, and once a frame hastes the enemies inside speed
// fields and hides those inside stealth fields.
class EnemySkillService final : public IEnemySkillService,
                                public Contracts::IEnemyEvasionQuery,
                                public Contracts::IEnemyShieldQuery
{
public:
    // Seconds of real time between two evade labels of one enemy.
    static constexpr float EvadeTextCooldown = 0.5f;
    // Each frame's haste inside a speed field lasts this long, so it fades just after the enemy leaves.
    static constexpr float HasteDuration = 0.1f;

    // An enemy inside at least one speed field this frame.
    struct SpeedFieldTarget
    {
        std::shared_ptr<EnemyModel> Model;
        Engine::Vector2 Position;
        float HastePercent = 0;
    };

    // The damage texts, localization, effect services and board may be absent.
    EnemySkillService(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                      IPrefabPool<CircleAreaVfxFacade>* circleAreaVfxPool,
                      Contracts::IDamageTextService* damageTextService, const ILocalizationService* localizationService,
                      IEnemySkillVfxService* skillVfxService, Contracts::IVfxService* vfxService,
                      const BoardBounds* boardBounds, Contracts::IDebuffService* debuffService);
    ~EnemySkillService() override;

    void OnEnemySpawned(const Engine::Handle<EnemyFacade>& enemy) override;
    void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) override;
    void OnEnemyMindControlled(const Engine::Handle<EnemyFacade>& enemy) override;
    void Update(float deltaTime) override;
    void ClearAll() override;
    std::optional<float> EvadeChanceOverridePercent() const override { return _evadeChanceOverridePercent; }
    void SetEvadeChanceOverridePercent(std::optional<float> percent) override;
    void CollectActiveEvasionFields(std::vector<EnemyEvasionFieldInfo>* results) const override;
    void CollectActiveShields(std::vector<EnemyShieldInfo>* results) const override;
    bool BreakShield(const Engine::Handle<EnemyFacade>& enemy) override;
    std::int32_t ForceActivateSkills(const Engine::Handle<EnemyFacade>& enemy) override;
    std::int32_t ReplaceSkills(const Engine::Handle<EnemyFacade>& enemy, std::string_view enemySkillIds) override;

    bool TryEvade(EnemyModel& target) override;
    std::int32_t AbsorbDamage(EnemyModel& target, std::int32_t damage) override;
    bool TryBreakShield(EnemyModel& target) override;
    bool HasShield(EnemyModel& target) override;

    // The slots of an enemy, in the order of its ids.
    std::size_t SlotCountOf(std::int32_t instanceId) const;
    // The ids of a skill list: digits make numbers, a bar ends one, anything else is skipped.
    static std::vector<std::int32_t> ParseSkillIds(std::string_view text);
    // The same into `ids`, which keeps its storage.
    static void ParseSkillIds(std::string_view text, std::vector<std::int32_t>* ids);

private:
    using Runtime = std::shared_ptr<EnemySkillRuntime>;

    void CreateSlots(const Engine::Handle<EnemyFacade>& enemy, std::string_view enemySkillIds);
    void AddSlot(const Engine::Handle<EnemyFacade>& enemy, std::int32_t skillId);
    void RegisterShield(const Engine::Handle<EnemyFacade>& enemy, EnemySkillRuntime& runtime);
    const EnemySkillConfig* FindConfig(std::int32_t skillId);
    IEnemySkillBehaviour* BehaviourOf(EnemySkillType type) const;
    void Activate(const Runtime& runtime);
    void Deactivate(const Runtime& runtime);
    std::vector<Runtime>* FieldListOf(EnemySkillType type);
    void ReleaseSlot(const Runtime& runtime);
    void ReleaseSlotsOf(std::int32_t instanceId);
    void PoolRuntime(const Runtime& runtime);
    // The shield of the target, when it holds one whose owner is still the target.
    EnemySkillRuntime* UsableShieldOf(const EnemyModel& target);
    std::int32_t Absorb(EnemySkillRuntime& shield, std::int32_t damage);
    void ApplySpeedFields();
    void ApplyStealthFields();
    void ShowEvadeText(const EnemyModel& target, Engine::Vector2 position);
    void ShowLabel(std::string_view key, Engine::Vector2 position);
    IEnemySpawnerService* Spawner();
    static bool Covers(const EnemySkillRuntime& field, Engine::Vector2 position);

    std::optional<float> _evadeChanceOverridePercent;
    Contracts::IDamageTextService* _damageTextService;
    const ILocalizationService* _localizationService;
    std::unordered_map<std::int32_t, float> _lastEvadeShownAt;
    std::minstd_rand _rng;
    std::vector<Runtime> _activeEvasionFields;
    IEnemySpawnerService* _enemySpawnerService = nullptr;
    std::unordered_map<std::int32_t, Runtime> _shieldSlots;
    std::vector<std::unordered_map<std::int32_t, Runtime>::node_type> _spareShieldEntries;
    IEnemySkillVfxService* _skillVfxService;
    std::vector<Runtime> _activeSpeedFields;
    // This frame's enemies in a speed field, in the spawner's order; kept across frames with their storage.
    std::vector<SpeedFieldTarget> _speedFieldTargets;
    std::vector<Runtime> _activeStealthFields;
    // The ids of the enemies hidden by a stealth field, ascending, and the next frame's being gathered.
    std::vector<std::int32_t> _stealthFieldMembers;
    std::vector<std::int32_t> _stealthFieldMembersNext;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    std::array<std::unique_ptr<IEnemySkillBehaviour>, 7> _behaviours;
    Contracts::IDebuffService* _debuffService;
    std::unordered_map<std::int32_t, std::vector<Runtime>> _slotsByEnemy;
    std::vector<Runtime> _slots;
    std::vector<Runtime> _runtimePool;
    // The entries of enemies that left, each with its list's storage, for the next enemies' slots.
    std::vector<std::unordered_map<std::int32_t, std::vector<Runtime>>::node_type> _listPool;
    std::vector<std::int32_t> _parsedSkillIds;
    std::shared_ptr<const Tavrik::DataExtensions::ConfigTable<EnemySkillConfig>> _configTable;
    bool _configTableLoaded = false;
};

} // namespace Quellmark
