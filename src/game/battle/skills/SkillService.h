#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/SkillResearchBonus.h"
#include "game/data/configs/SkillConfigs.h"

#include <array>
#include <memory>
#include <tsl/ordered_map.h>
#include <vector>

namespace Quellmark::Contracts {
class IBaseDamageProvider;
class IHitboxDebugService;
class IMicroCombatState;
class IModuleDamageProvider;
class IProfileFrameEffectService;
class ISkillResearchService;
class ISkinSkillEffectService;
class ISkinEffectService;
class IUnitMultiplierProvider;
class IUWMultiplierProvider;
} // namespace Quellmark::Contracts

namespace Quellmark {

class AttackPatternRegistry;
class BoardBounds;
class EnemyFacade;
class GameSessionModel;
class ICombatService;
class IEnemySpawnerService;
class IGroundZoneService;
class IMineService;
class IPersistentAttackPattern;
class IPlayerMuzzleService;
class IProjectileService;
class ISkillElementUpgradeRegistry;
class ITickableAttackPattern;
class PlayerGrowthMultiplierSource;
struct AttackContext;
struct SkillSlotState;

// A fixed damage for a single fire on a unit's behalf; the default record fires normally.
struct SkillFireOverride
{
    bool HasDamage = false;
    float Damage = 0;
    float ProjectileScale = 0;
    std::int32_t SourceUnitConfigId = 0;
};

// Counts each held skill's cooldown down and fires it through its attack pattern when a target
// exists; keeps the standing skills switched on while they are held and ticks the patterns that work
// over several frames.
class SkillService final : public ISkillService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillService> Declared{"Quellmark.Battle", "SkillService"};
    static constexpr std::int32_t BaselineStackCount = 1;
    static constexpr std::int32_t ExternalFireStackCount = 1;
    static constexpr float MinCooldown = 0.1f;

    // What the firing reads and hands to its patterns; the pointers marked optional may be empty.
    struct Services
    {
        const Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
        IProjectileService* Projectiles = nullptr;
        IEnemySpawnerService* EnemySpawner = nullptr;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        ICombatService* Combat = nullptr;
        Contracts::IDamageTextService* DamageTexts = nullptr;
        Contracts::IVfxService* Vfx = nullptr;
        Contracts::IDebuffService* Debuffs = nullptr;
        IMineService* Mines = nullptr;
        IGroundZoneService* GroundZones = nullptr;
        Tavrik::Services::IRngService* Rng = nullptr;
        GameSessionModel* GameSession = nullptr;
        const BoardBounds* Board = nullptr;
        AttackPatternRegistry* Patterns = nullptr;
        const Contracts::IRelicService* Relics = nullptr;
        // Optional from here on.
        const ISkillElementUpgradeRegistry* ElementUpgrades = nullptr;
        IPlayerMuzzleService* Muzzle = nullptr;
        Contracts::IBaseDamageProvider* BaseDamage = nullptr;
        Contracts::IUnitMultiplierProvider* UnitMultiplier = nullptr;
        Contracts::IUWMultiplierProvider* UWMultiplier = nullptr;
        const ISkillCollectionService* SkillCollection = nullptr;
        const Contracts::ISkillResearchService* SkillResearch = nullptr;
        Contracts::IMicroCombatState* MicroCombat = nullptr;
        Contracts::ISkinEffectService* SkinEffects = nullptr;
        Contracts::ISkinSkillEffectService* SkinSkills = nullptr;
        Contracts::IHitboxDebugService* HitboxDebug = nullptr;
        Contracts::IProfileFrameEffectService* ProfileFrames = nullptr;
        Contracts::IModuleDamageProvider* ModuleDamage = nullptr;
        Contracts::ITraitEffectService* Traits = nullptr;
    };

    explicit SkillService(const Services& services);
    ~SkillService() override;
    SkillService(const SkillService&) = delete;
    SkillService& operator=(const SkillService&) = delete;

    void StartAutoFire() override;
    void StopAutoFire() override;
    void Update(float deltaTime) override;
    void Cleanup() override;
    SkillDamagePreview GetDamagePreview(SkillId skillId, std::int32_t stackCount) override;
    bool TryFireSkillOnce(SkillId skillId, float damageOverride, float scaleMultiplier,
                          std::int32_t sourceUnitConfigId) override;
    void ReduceAllSkillCooldowns(float seconds) override;

    bool IsRunning() const { return _isRunning; }
    bool IsPersistentActive(SkillId skillId) const { return _activePersistents.contains(skillId); }
    AttackContext BuildAttackContext(SkillId skillId, const SkillConfig& config, std::int32_t stack,
                                     Engine::Vector2 position, const SkillFireOverride& fireOverride);
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    struct PersistentEntry
    {
        IPersistentAttackPattern* Pattern = nullptr;
        SkillConfig Config;
        std::int32_t StackCount = 0;
        // The row of the skill's table that `Config` copies.
        const SkillConfig* Row = nullptr;
    };

    // `keptRow` is the row of the skill's table that `config` is, when it is one.
    bool TryFireSkill(SkillId skillId, const SkillConfig& config, std::int32_t stack,
                      const SkillFireOverride& fireOverride, const SkillConfig* keptRow);
    Engine::Vector2 ResolveFirePosition(const SkillConfig& config);
    Engine::Handle<EnemyFacade> FindMuzzleTarget(Engine::Vector2 origin);
    // The nearest of the spawner's kept places to the point, worked out once an update; null outside
    // an update or without kept places.
    const TargetSelector::NearestPlace* NearestKeptPlace(Engine::Vector2 origin);
    Contracts::SkillResearchBonus GetSkillBonus(SkillId skillId) const;
    const SkillConfig* FindConfig(SkillId skillId) const;
    float CooldownReduction(SkillId skillId) const;
    float CollectionDamageMultiplier(SkillId skillId) const;
    float LowTierFactor(SkillId skillId) const;
    float IngameUpgradeModifier(ElementType element) const;
    void UpdatePersistents(float deltaTime);
    void TickTickables(float deltaTime);
    void ResetPatternState();
    void DeactivateAllPersistents();
    void Subscribe();
    void Unsubscribe();
    void OnSlotChanged(SkillId skillId, SkillSlotState slot);
    void OnInventoryReset();
    // Fills every field of the context, so that one kept from an earlier firing can be filled again; its
    // copy of the row is left as it is when it already holds a copy of this very row.
    void FillAttackContext(AttackContext& context, SkillId skillId, const SkillConfig& config, std::int32_t stack,
                           Engine::Vector2 position, const SkillFireOverride& fireOverride,
                           const Contracts::SkillResearchBonus& bonus, bool holdsConfig = false);
    static float FinalRange(const SkillConfig& config, std::int32_t stack, const Contracts::SkillResearchBonus& bonus);
    class ReusedContext;

    Services _services;
    std::unique_ptr<PlayerGrowthMultiplierSource> _growth;
    tsl::ordered_map<SkillId, SkillConfig> _configs;
    tsl::ordered_map<SkillId, PersistentEntry> _activePersistents;
    std::vector<SkillId> _persistentKeysBuffer;
    std::vector<ITickableAttackPattern*> _tickablePatterns;
    // The contexts of the firings under way, one a level of firing within a firing: each keeps its copy
    // of the skill row's storage from one firing to the next, so a firing allocates nothing, and the row
    // of the skill's table that its copy was last taken from (the table is not changed once read), so
    // that the next firing of the same row copies nothing.
    struct ReusedSlot
    {
        std::unique_ptr<AttackContext> Context;
        const SkillConfig* Row = nullptr;
    };
    std::vector<ReusedSlot> _reusedContexts;
    // The nearest kept place of each point that the firings of an update ask from: the spawner keeps
    // its places anew only in its own update, so while it hands them out during this one they stay what
    // they were, and the muzzle's aim and the firings' question whether anyone is in range, asked from
    // the same few points by every skill, share one pass over them.
    struct KeptNearest
    {
        const std::vector<Engine::Vector2>* Places = nullptr;
        Engine::Vector2 Origin;
        TargetSelector::NearestPlace Nearest;
    };
    std::array<KeptNearest, 4> _keptNearest;
    std::size_t _keptNearestCount = 0;
    bool _updating = false;
    std::size_t _reusedContextsInUse = 0;
    bool _isRunning = false;
    bool _externalFireTickPending = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
