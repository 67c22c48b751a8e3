/*
 * Runs the player's units through two interfaces on one object: the rest of the game summons,
 * queries and buffs units through IUnitService, while skill behaviours call back through
 * IUnitSkillEngine for origins, targets and damage. Behaviours come from factories in the
 * dependencies, and each factory is handed that engine. Per-frame work is split into steps for
 * movement, attack motion, mana and casting, and a cast's effects can also land later through
 * tasks that share ownership of the unit. Services built after the units are linked through
 * setters. Broker messages about upgrades, levels and cards have their own handlers.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Vector3.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/OnscreenEnemyFilter.h"
#include "game/battle/units/UnitBuffController.h"
#include "game/battle/units/UnitSpawnPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quellmark {

// Names are enough for types used through pointers, references or std::shared_ptr. The source file
// that dereferences them or reads a message's fields needs the full definitions.
// OnscreenEnemyFilter, UnitSpawnPresenter and UnitBuffController are members by value, so their
// headers are included instead.
class AssassinSkillBehaviour;
class BoardBounds;
class CameraController;
class DarkPriestBehaviour;
class IEnemySkillService;
class GuardianShieldBehaviour;
class IPsionicStormService;
class IRocketMissileService;
class ISnowballProjectileService;
class IVoidSpawnService;
class RocketmanBehaviour;
class SnowbeeBehaviour;
class VoltmanChainLightningBehaviour;
class ISkillElementRankTracker;
class ISkillService;
class KeycatBehaviour;
class ScvMiningBehaviour;
class TorchBurnBehaviour;
class GameSessionModel;
class ICombatService;
class IEnemySpawnerService;
class IProjectileService;
class IShadowCloneService;
class ISubSkillRegistry;
class IUnitSkillBehaviour;
class UnitFacade;
struct ArkTempCardsChangedMessage;
struct HordeUpgradePurchasedMessage;
struct PsionicStormKillManaMessage;
struct SkillLevelUpMessage;
struct SkillUnlockedMessage;
struct UnitLevelUpMessage;
struct UnitMatchedWeaponActiveChangedMessage;
struct UnitUpgradeChangedMessage;

namespace Contracts {
class IAncientWeaponCombatService;
class IUnitRowOverrides;
class ITutorialGuardService;
class IUnitMatchedWeaponState;
} // namespace Contracts

// What the unit service works with. The references are required; every pointer may be absent, and a
// step that needs an absent one is skipped.
struct UnitServiceDependencies
{
    using BehaviourFactory = std::function<std::shared_ptr<IUnitSkillBehaviour>(IUnitSkillEngine&)>;

    // Reference members have no default, so whoever fills this struct must bind all ten. Copying
    // the struct copies the bindings, not the objects, so each object must outlive the service.
    // The references also rule out assigning one whole struct to another; only single pointers can
    // be changed afterwards.
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    IEnemySpawnerService& EnemySpawner;
    ICombatService& Combat;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& SessionCommands;
    Tavrik::Services::IRngService& Rng;
    Contracts::IToastService& Toasts;
    ILocalizationService& Localization;
    GameSessionModel& Session;
    const BoardBounds& Board;
    IPrefabPool<UnitFacade>& UnitPool;
    // From here on the fields default to null and can be left out when the struct is filled. They
    // are plain pointers: the struct neither deletes what they point to nor keeps it alive. Where
    // the pointee is const, as with Relics or Camera, the service can only read through it.
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    Contracts::IDebuffService* Debuffs = nullptr;
    Contracts::IDamageTextService* DamageTexts = nullptr;
    const Contracts::IRelicService* Relics = nullptr;
    IUnitStatsResolver* StatsResolver = nullptr;
    ISubSkillRegistry* SubSkills = nullptr;
    Contracts::IVfxService* Vfx = nullptr;
    Contracts::ITutorialGuardService* TutorialGuard = nullptr;
    IShadowCloneService* ShadowClones = nullptr;
    const IUnitSubSkillStatsResolver* SubSkillStats = nullptr;
    const CameraController* Camera = nullptr;
    const Contracts::IUnitRowOverrides* RowOverrides = nullptr;
    Contracts::ITraitEffectService* Traits = nullptr;
    const Contracts::IUnitMatchedWeaponState* MatchedWeapons = nullptr;
    // One per skill type; a later behaviour of a type replaces an earlier one.
    std::vector<BehaviourFactory> Behaviours;
    // Flies the assassin's extra fans.
    IProjectileService* Projectiles = nullptr;
};

// Keeps the units that the player has put on the board in one battle. It summons them when the held
// skills meet their requirements (counted, never spent), places their pooled views on their posts
// around the bunker, and every frame moves them, fills their mana and casts their skills. The same
// instance serves every battle; a run's end removes every unit.
class UnitService final : public IUnitService,
                          public IUnitSkillEngine,
                          public ReentrantTickService,
                          public std::enable_shared_from_this<UnitService>
{
public:
    // These are localization keys, not display text; ShowToast takes such a key.
    static constexpr std::string_view SummonTypeLimitToastKey = LocalizationKeys::ToastUnitSummonTypeLimitReached;
    static constexpr std::string_view SummonConditionToastKey = LocalizationKeys::ToastUnitSummonConditionNotMet;
    static constexpr float SummonToastSeconds = 1.0f;
    static constexpr float RelicManaInterval = 10.0f;
    static constexpr float RelicManaAmount = 2.0f;
    static constexpr float DoubleCastDelay = 0.6f;
    static constexpr std::int32_t ManaRecoveryRelicId = 12;

    // The struct is taken by value, so the caller's own copy can go away, but the objects it
    // points to cannot. shared_from_this() does not work inside the constructor: the owning
    // std::shared_ptr does not exist yet, and the call would throw std::bad_weak_ptr. Create the
    // service under a std::shared_ptr before using anything that needs it.
    explicit UnitService(UnitServiceDependencies dependencies);
    // By the time this runs the last shared owner is gone, so shared_from_this() would throw here
    // too. Members are then destroyed in reverse order of declaration, from _buffs back to _deps.
    ~UnitService() override;

    bool IsRunning() const { return _isRunning; }
    // The flag lives in the presenter alone, so there is no second copy here to keep in step.
    bool SpawnPresentationEnabled() const { return _presenter.Enabled(); }
    void SetSpawnPresentationEnabled(bool enabled) { _presenter.SetEnabled(enabled); }
    Engine::Handle<UnitFacade> TryGetUnitFacade(std::int32_t unitConfigId) const;
    Engine::Handle<EnemyFacade> FindFirstAliveEnemyInRange(Engine::Vector2 origin, float range) const;
    // The skill objects are built after the units: the link comes late.
    void SetProjectileService(IProjectileService* projectiles);
    // Like the other setters, this takes a plain pointer: ownership stays with the caller, who
    // must keep the object alive while it is linked.
    void SetSkillService(ISkillService* skills);
    // The keycat's cooldown cut reaches the ancient weapons through it.
    void SetAncientWeaponCombatService(Contracts::IAncientWeaponCombatService* weapons);
    void SetSkillObjectServices(IRocketMissileService* rockets, IPsionicStormService* storms,
                                ISnowballProjectileService* snowballs);
    void SetSkillElementRankTracker(ISkillElementRankTracker* tracker);
    void SetEnemySkillService(IEnemySkillService* enemySkills);
    // The dark priest's voidlings are made after the units.
    void SetVoidSpawnService(IVoidSpawnService* voidSpawns);
    // The sub-skills need the skill objects, which are built after the units.
    void SetSubSkillServices(ISubSkillRegistry* subSkills, const IUnitSubSkillStatsResolver* subSkillStats,
                             IShadowCloneService* shadowClones);
    // The units on the board, in summon order.
    const std::vector<std::shared_ptr<ActiveUnit>>& ActiveUnits() const { return _units; }

    // IUnitService
    bool HasAnySummoned() const override { return !_units.empty(); }
    // Counts units, not unit types: two copies of one unit plus one of another give 3.
    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(_units.size()); }
    bool IsActive(std::int32_t unitConfigId) const override;
    // This limit belongs to one config id, while MaxSummonUnitTypeCount takes no id and concerns
    // how many different types may stand on the board.
    std::int32_t GetMaxSummonCount(std::int32_t unitConfigId) const override;
    std::int32_t MaxSummonUnitTypeCount() const override;
    bool IsAtSummonLimit(std::int32_t unitConfigId) const override;
    // Yields a config id, not a particular unit, so two copies of the same unit cannot be told
    // apart by the result. An empty optional means no match, which keeps it distinct from any id,
    // 0 included.
    std::optional<std::int32_t> TryGetUnitAt(Engine::Vector2 worldPosition, float maxDistance) const override;
    // A bare float has no way to say that the unit is not on the board; ask IsActive first where
    // that matters.
    float GetManaRatio(std::int32_t unitConfigId) const override;
    // The stats are returned by value, so a caller that keeps them holds a snapshot and must ask
    // again after an upgrade or level change.
    std::optional<EffectiveUnitStats> TryGetActiveUnitStats(std::int32_t unitConfigId) const override;
    std::optional<UnitManaDiagnostics> TryGetManaDiagnostics(std::int32_t unitConfigId) const override;
    // Not const, unlike IsAtSummonLimit and IsActive, so it cannot be called through a const
    // IUnitService.
    bool CanSummon(std::int32_t unitConfigId) override;
    // Neither this nor ForceSummon reports an outcome; a caller that needs one has to look at
    // IsActive or ActiveCount afterwards.
    void Summon(std::int32_t unitConfigId) override;
    void ForceSummon(std::int32_t unitConfigId) override;
    void Dismiss(std::int32_t unitConfigId) override;
    void DismissAll() override;
    void StartService() override;
    void StopService() override;
    void Update(float deltaTime) override;
    void Cleanup() override;
    // The span points into _unitConfigs. It dangles once that vector reallocates or the service is
    // destroyed, so read it and let it go.
    std::span<const UnitConfig> GetAllUnitConfigs() const override { return _unitConfigs; }
    std::int32_t GetSpawnMultiplier() const override;
    float GetMineralBonusRate() const override;
    std::int32_t RestoreAllUnitsManaByRatio(float ratio, std::string_view vfxKey) override;
    // The exclusion is a config id, so a caller cannot single out one copy of a unit that stands
    // on the board twice.
    bool RestoreRandomAllyManaByRatio(std::int32_t excludeUnitConfigId, float ratio, std::string_view vfxKey) override;
    std::int32_t RestoreAllUnitsManaFlat(std::int32_t excludeUnitConfigId, float amount,
                                         std::string_view vfxKey) override;
    bool ApplyManaRecoveryBuffToRandomUnit(float multiplier) override;
    std::int32_t ApplyExhaustion(Engine::Vector2 center, float radius, float duration, float reductionPercent,
                                 std::string_view vfxKey) override;
    bool IsBerserkActive(std::int32_t unitConfigId) const override;
    bool TryStartBerserk(std::int32_t unitConfigId, float duration, float moveSpeedMul, float manaRecoveryMul) override;
    bool IsSteampackActive(std::int32_t unitConfigId) const override;
    // The multipliers come in a different order in each of these starts: berserk takes move speed
    // then mana, steampack takes attack speed, mana, move speed, damage, and battle form takes
    // damage, move speed, mana. All are floats, so the compiler accepts a swapped pair silently.
    bool TryStartSteampack(std::int32_t unitConfigId, float duration, float attackSpeedMul, float manaRecoveryMul,
                           float moveSpeedMul, float damageMul) override;
    // Only this start lets the caller choose, through refreshIfActive, what happens when the form
    // is already running.
    bool TryStartBattleForm(std::int32_t unitConfigId, float duration, float damageMul, float moveSpeedMul,
                            float manaRecoveryMul, bool refreshIfActive) override;
    void GrantBunkerShield(std::int32_t maxLayers) override;
    void HealBunkerByMaxHpRatio(float ratioOfMaxHp) override;
    bool HasActiveUnitWithSubSkill(std::int32_t subSkillId) const override;
    void ApplyBunkerEmpower(std::int32_t unitConfigId, float multiplier) override;
    void ApplyTapDancer(std::int32_t unitConfigId, float moveSpeedMul, float manaRecoveryMul,
                        float durationRemainingRate) override;
    bool TryFireAssassinExtraThrow(std::int32_t unitConfigId, std::int32_t starCount, float spreadDeg,
                                   float damageMultiplier, float intervalSeconds) override;
    // The three procs name the casting unit's config id but no enemy, so the caller has no say in
    // the target through the arguments.
    bool TryApplyMindControlProc(std::int32_t unitConfigId, float duration, float attackSpeedMultiplier) override;
    bool TryApplyBlindProc(std::int32_t unitConfigId, float duration) override;
    bool TryApplyHealReductionProc(std::int32_t unitConfigId, float duration, float radius,
                                   float reductionRatio) override;

    // IUnitSkillEngine
    Engine::Vector2 GetSkillOrigin(const ActiveUnit& unit) const override;
    Engine::Vector2 ResolveUnitFiringPosition(const ActiveUnit& unit) const override;
    float ComputeManaRecoveryMultiplier(const ActiveUnit& unit) const override;
    std::optional<UnitSubSkillConfig> TryGetSubSkill(std::int32_t subSkillId) const override;
    void DispatchDeferredSubSkills(ActiveUnit& unit) override;
    void LockMovementByVfx(ActiveUnit& unit, std::string_view vfxKey) override;
    // Only computes: the stats and the enemy are const here, and the caller has to deal the
    // returned damage itself.
    std::int32_t ApplyBoundDamageMultiplier(std::int32_t damage, const EffectiveUnitStats& stats,
                                            const EnemyFacade& enemy) const override;
    // Const, although it deals damage: constness covers the service's own members, and the
    // references and pointers in _deps still allow calls that change other objects.
    void ApplyPercentCurrentHpDamage(const EffectiveUnitStats& stats, const Engine::Handle<EnemyFacade>& enemy,
                                     float ratio, std::optional<Engine::Color> colorOverride,
                                     std::int32_t sourceUnitConfigId) override;
    void ForEachAliveEnemyInRange(Engine::Vector2 origin, float range, const EnemyAction& action) override;
    // A capsule is every point within the radius of the segment, rounded ends included. With start
    // (0,0), end (10,0) and radius 2, the point (11,0) lies inside, 1 from the end, and (13,0)
    // lies outside, 3 from it.
    void ForEachAliveEnemyInCapsule(Engine::Vector2 start, Engine::Vector2 end, float radius,
                                    const EnemyAction& action) override;
    bool UsesZidavaDashStrike(const ActiveUnit& unit) const override;
    UnitTargetingMode ResolveTargetingMode(const ActiveUnit& unit) const override;
    Engine::Vector2 ResolveAimPoint(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& target) const override;
    float GetMatchedWeaponBonus(const ActiveUnit& unit, std::string_view effectKey) const override;
    Engine::Handle<EnemyFacade> SelectTargetByMode(const ActiveUnit& unit, UnitTargetingMode mode,
                                                   float range) const override;
    bool IsOnscreen(Engine::Vector2 position) const override;
    // Returns a reference, not a copy. Finish with the list before anything can change it, and
    // copy it first if the loop body may do so.
    const std::vector<Engine::Handle<EnemyFacade>>& ResolveTargetCandidates(const ActiveUnit& unit) const override;
    Engine::Handle<EnemyFacade> SelectHighestHpSkillTarget(const ActiveUnit& unit) const override;
    bool IsPrimaryTargetAlive(const Engine::Handle<EnemyFacade>& primaryTarget) const override;

    // The effect delay of a skill type's cast at attack speed 1.
    static float EffectDelayOf(UnitSkillType type);
    // These checks take the skill type alone, so two units with the same type get the same answer
    // whatever their level or buffs.
    static bool NeedsEnemyToCast(UnitSkillType type);
    static bool SupportsTargetingModes(UnitSkillType type);
    static bool CastsFromFiringPosition(UnitSkillType type);
    // The move speed of a unit with its timed and standing buffs and its exhaustion.
    static float ResolveEffectiveMoveSpeed(float baseSpeed, bool berserk, float berserkMul, bool steampack,
                                           float steampackMul, bool battleForm, float battleFormMul,
                                           float bunkerEmpowerMul, float tapDancerMul, float exhaustMul);

protected:
    // Protected, so callers holding a UnitService go through the public Update and Cleanup rather
    // than these hooks.
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    using UnitPtr = std::shared_ptr<ActiveUnit>;

    // The result is a borrowed pointer that can be null. It does not keep the unit alive, so do
    // not store it or carry it across a suspended task; hold a UnitPtr for that. An id may match
    // several copies, yet only one unit comes back.
    ActiveUnit* FindUnit(std::int32_t unitConfigId) const;
    std::int32_t CopiesOnBoard(std::int32_t unitConfigId) const;
    bool IsTypeLimitReached(std::int32_t unitConfigId) const;
    void SpawnUpToMaximum(const UnitConfig& config);
    void SpawnAndRegister(const UnitConfig& config);
    void SpawnUnit(ActiveUnit& unit);
    // Works from a slot and a deploy type rather than a unit, so a post can be computed before the
    // unit exists.
    Engine::Vector3 ComputeHomePosition(std::int32_t slot, DeployType deployType) const;
    // Takes the unit as const and returns a fresh set, so nothing changes on the unit until the
    // caller stores the result.
    EffectiveUnitStats ResolveStats(const ActiveUnit& unit) const;
    void RevealUnit(ActiveUnit& unit);
    void DespawnUnit(ActiveUnit& unit);
    void ReplaceUnits();
    void ShowToast(std::string_view key);

    // Takes the shared pointer, unlike MovementStep, because the casting path needs an owner to
    // copy into delayed tasks. The argument is a reference: if it names an element of _units,
    // changing that vector during the call invalidates it, unless the caller passes its own copy.
    void UpdateUnit(const UnitPtr& unit, float deltaTime);
    void MovementStep(ActiveUnit& unit, float deltaTime);
    bool AttackMotionStep(ActiveUnit& unit, float deltaTime);
    void ManaAndCastStep(const UnitPtr& unit, float deltaTime);
    void UpdateManaBar(ActiveUnit& unit);
    void SubSkillTick(ActiveUnit& unit, float deltaTime);
    void RelicManaProc(float deltaTime);
    Engine::Handle<EnemyFacade> SelectEnemyInCastRange(const ActiveUnit& unit) const;
    Engine::Vector2 GateOrigin(const ActiveUnit& unit) const;
    void CastSkill(const UnitPtr& unit, const Engine::Handle<EnemyFacade>& primaryTarget);
    void ApplyAttackMotionLock(ActiveUnit& unit, float speed);
    // The primary target's instance id is the one its view carried at the cast (-1 without a target).
    void ApplySkillEffects(const UnitPtr& unit, const Engine::Handle<EnemyFacade>& primaryTarget,
                           std::int32_t primaryTargetId);
    // The parameters are values, not references, because the task goes on after the caller has
    // returned. The UnitPtr copy keeps the ActiveUnit's memory valid even if it leaves _units
    // during the delay, but that does not mean the unit is still on the board. The id travels
    // along because the handle alone does not record which enemy the view showed at the cast.
    Engine::Task<> ApplySkillEffectsAfterDelayAsync(UnitPtr unit, Engine::Handle<EnemyFacade> primaryTarget,
                                                    std::int32_t primaryTargetId, float delaySeconds);
    Engine::Task<> DoubleCastAsync(UnitPtr unit, Engine::Handle<EnemyFacade> primaryTarget,
                                   std::int32_t primaryTargetId);
    bool HasUnitTrait(std::int32_t unitConfigId, TraitEffectType trait) const;
    // Every skill type's behaviour, built once in the order the dependencies list them.
    void BuildSkillBehaviours();
    // Kept under its skill type; a later one for the same type replaces the earlier.
    void RegisterSkillBehaviour(std::shared_ptr<IUnitSkillBehaviour> behaviour);
    // Must come after the last registration: the typed pointers hold their own share of a
    // behaviour, so replacing an entry in _behaviours later would leave them on the old object.
    void KeepBehavioursForOutsideCalls();
    void OnShieldCountChanged(const std::int32_t& previous, const std::int32_t& next);

    void RefreshStats();
    // Takes no message, so it can serve any source whose details do not matter to the stats.
    void OnStatSourceChanged();
    void OnUnitUpgradeChanged(const UnitUpgradeChangedMessage& message);
    void OnUnitLevelUp(const UnitLevelUpMessage& message);
    void OnSkillLevelUp(const SkillLevelUpMessage& message);
    void OnSkillUnlocked(const SkillUnlockedMessage& message);
    void OnArkTempCardsChanged(const ArkTempCardsChangedMessage& message);
    void OnHordeUpgradePurchased(const HordeUpgradePurchasedMessage& message);
    void OnMatchedWeaponActiveChanged(const UnitMatchedWeaponActiveChangedMessage& message);
    void OnPsionicStormKillMana(const PsionicStormKillManaMessage& message);
    // Needs its counterpart before the service goes away, since a handler left in the broker would
    // call into a destroyed object. The broker pointer may be null, and the broker must still
    // exist when unsubscribing.
    void SubscribeMessages();
    void UnsubscribeMessages();

    // Declared first, so it is initialised before the other members and destroyed after them;
    // those below can be built from it whatever order the constructor's initialiser list uses.
    UnitServiceDependencies _deps;
    std::vector<UnitConfig> _unitConfigs;
    // ActiveUnits promises summon order, so a removal must keep the rest in sequence: dropping A
    // from A, B, C has to leave B, C. Erasing an entry gives up only this share, and a pending
    // task may still hold the unit.
    std::vector<UnitPtr> _units;
    bool _isRunning = false;
    float _relicManaChance = 0;
    // One timer and one chance serve the whole board; RelicManaProc takes no unit.
    float _relicManaTimer = 0;
    // A single flag for the service, not one per unit. If it stayed set while a task is suspended,
    // casts by other units in between would see it too.
    bool _isDoubleCasting = false;
    // The instance id of the primary target of the cast whose behaviour runs now.
    std::optional<std::int32_t> _primaryTargetId;
    // Sixteen slots, so a skill type used as an index must lie in 0 to 15; a larger enum value
    // needs a larger array. The braces start every slot as null, and a type without a behaviour
    // stays null, so check before calling.
    std::array<std::shared_ptr<IUnitSkillBehaviour>, 16> _behaviours{};
    // The behaviours that the service also calls outside a cast.
    std::shared_ptr<GuardianShieldBehaviour> _guardian;
    // Like _guardian above, these keep the concrete type for calls that IUnitSkillBehaviour does
    // not offer. Each stays null until a behaviour is assigned to it.
    std::shared_ptr<AssassinSkillBehaviour> _assassin;
    std::shared_ptr<TorchBurnBehaviour> _torch;
    std::shared_ptr<ScvMiningBehaviour> _miner;
    std::shared_ptr<KeycatBehaviour> _keycat;
    std::shared_ptr<DarkPriestBehaviour> _darkPriest;
    std::shared_ptr<RocketmanBehaviour> _rocketman;
    std::shared_ptr<VoltmanChainLightningBehaviour> _voltman;
    std::shared_ptr<SnowbeeBehaviour> _snowbee;
    // These three helpers are the last members, so they are destroyed first, while the behaviours,
    // the units and _deps still exist.
    OnscreenEnemyFilter _onscreen;
    UnitSpawnPresenter _presenter;
    UnitBuffController _buffs;
};

} // namespace Quellmark
