/*
 * Runs skill firing in battle: an update counts cooldowns down, fires what is due, then serves the
 * persistent skills and the patterns that need ticking. Inventory events keep the map of
 * persistent skills in step with the held stacks. Firings and persistent updates meet in
 * FillAttackContext, which gathers config, bonuses and services into the context a pattern reads.
 * Contexts are reused by nesting depth, and nearest-enemy searches are shared within one update.
 * Held skills fire only after StartAutoFire, and since a firing can stop the run or change the
 * inventory, the loops look at the state again as they go.
 */
#include "game/battle/skills/SkillService.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/damage/PlayerGrowthMultiplierSource.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/IAttackPattern.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/ISkillElementUpgradeService.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/data/contracts/AlwaysUnlockedCollection.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <unordered_set>

namespace Quellmark {

// Copies the service pointers, builds the skill lookup and the list of tickable patterns, then
// subscribes, so inventory events are handled even before StartAutoFire.
SkillService::SkillService(const Services& services)
    : _services(services)
    , _growth(std::make_unique<PlayerGrowthMultiplierSource>(services.SkinEffects, services.ProfileFrames,
                                                             services.ModuleDamage, services.Traits))
{
    // The fallback lets CooldownReduction and CollectionDamageMultiplier use the collection
    // without a null check.
    if (!_services.SkillCollection)
        _services.SkillCollection = &AlwaysUnlockedCollection::Instance();
    // Of two rows with the same skill id the later one wins. Addresses of rows in this map are
    // kept by persistent entries and reused contexts, so rows must not be removed or changed while
    // the service lives.
    for (const auto& row : _services.Configs->GetConfigsList<SkillConfig>())
        _configs.insert_or_assign(row.ToSkillId(), row);
    // The cast is done once here, so ticking does not have to test each pattern on every update.
    for (auto* pattern : _services.Patterns->Patterns())
        if (auto* tickable = dynamic_cast<ITickableAttackPattern*>(pattern))
            _tickablePatterns.push_back(tickable);
    Subscribe();
}

SkillService::~SkillService()
{
    // The inventory may already be gone; its lists skip a callback whose owner has ended.
    _lifetime.End();
}

void SkillService::Subscribe()
{
    auto& inventory = _services.GameSession->SkillInventory();
    inventory.OnSlotChanged().Add({this, &SkillService::OnSlotChanged});
    inventory.OnInventoryReset().Add({this, &SkillService::OnInventoryReset});
}

// Each pair of object and method must match the one given in Subscribe, or the handler stays
// registered.
void SkillService::Unsubscribe()
{
    auto& inventory = _services.GameSession->SkillInventory();
    inventory.OnSlotChanged().Remove({this, &SkillService::OnSlotChanged});
    inventory.OnInventoryReset().Remove({this, &SkillService::OnInventoryReset});
}

void SkillService::StartAutoFire()
{
    // The constructor has already subscribed, while Cleanup may have removed the handlers since;
    // removing before adding covers both cases without a double registration.
    Unsubscribe();
    Subscribe();
    // Must be set before the loop below, because OnSlotChanged activates a persistent skill only
    // while this is true.
    _isRunning = true;
    // A copy: switching one on may change the held list.
    const auto held = _services.GameSession->SkillInventory().ActiveSkillIds();
    for (const auto& skillId : held)
        if (!_activePersistents.contains(skillId))
            if (const auto count = _services.GameSession->SkillInventory().GetSlot(skillId).Count; count >= 1)
                OnSlotChanged(skillId, SkillSlotState{count});
}

// The inventory handlers stay subscribed, so slot changes are still followed while firing is
// stopped.
void SkillService::StopAutoFire()
{
    _isRunning = false;
    ResetPatternState();
}

// Afterwards inventory events no longer reach this object until StartAutoFire subscribes again.
void SkillService::Cleanup()
{
    Unsubscribe();
    DeactivateAllPersistents();
}

void SkillService::Update(float deltaTime)
{
    // What this update's firings find among the kept places lasts until it returns.
    _keptNearestCount = 0;
    // Lets NearestKeptPlace use the spawner's kept places; outside an update it returns null and
    // callers search in full.
    _updating = true;
    // A scope guard, because the function has several returns; each of them must close the window
    // in which kept searches count as current.
    struct EndOfUpdate
    {
        SkillService& Owner;
        ~EndOfUpdate()
        {
            Owner._updating = false;
            Owner._keptNearestCount = 0;
        }
    } endOfUpdate{*this};
    if (!_isRunning)
    {
        // A shot from TryFireSkillOnce can leave work pending in a pattern while automatic firing
        // is off; ticking lets it play out.
        if (_externalFireTickPending)
            TickTickables(deltaTime);
        return;
    }
    auto& inventory = _services.GameSession->SkillInventory();
    // A cooldown freeze skips both the countdown and the firing, but persistent skills and ticks
    // further down still run.
    if (!inventory.ActiveSkillIds().empty() && !_services.GameSession->Player().IsSkillCooldownFrozen.Value())
    {
        // A hit may end the run, which stops the firing and empties this list.
        for (std::size_t i = 0; _isRunning && i < inventory.ActiveSkillIds().size(); ++i)
        {
            // Taken by value, since the firing below may change the list it comes from.
            const auto skillId = inventory.ActiveSkillIds()[i];
            // The order matters: a persistent skill is skipped before TickCooldown is called, so
            // its cooldown is never counted down here.
            if (_activePersistents.contains(skillId) || inventory.TickCooldown(skillId, deltaTime) > 0)
                continue;
            const auto* config = FindConfig(skillId);
            if (!config)
                continue;
            const auto stack = inventory.GetSlot(skillId).Count;
            const auto& row = *config;
            // When nothing was fired the cooldown is not reset, so the skill stays due and tries
            // again on the next update. If the firing ended the run, the inventory is left alone.
            if (!TryFireSkill(skillId, row, stack, {}, config) || !_isRunning)
                continue;
            // The factors multiply: a cooldown of 2 with a reduction of 0.25 and a multiplier of
            // 0.8 gives 2 * 0.75 * 0.8 = 1.2.
            const auto cooldown = SkillConfigExtensions::ResolveCooldown(row, stack) *
                                  (1 - CooldownReduction(skillId)) * GetSkillBonus(skillId).CooldownMultiplier;
            // The floor keeps strong reductions from bringing the cooldown to zero or below, which
            // would let the skill fire on every update.
            inventory.ResetCooldown(skillId, std::max(cooldown, MinCooldown));
        }
    }
    // A firing in the loop may have stopped the run, and the pattern state is then already reset.
    if (!_isRunning)
        return;
    UpdatePersistents(deltaTime);
    TickTickables(deltaTime);
}

// Lends the context of the next level of firing for one scope.
class SkillService::ReusedContext
{
public:
    explicit ReusedContext(SkillService& owner)
        : _owner(owner)
    {
        auto& contexts = owner._reusedContexts;
        // A level is added only when firings nest deeper than before. Contexts sit behind
        // unique_ptr, so growing the vector for an inner firing does not move the one an outer
        // firing is using.
        if (owner._reusedContextsInUse == contexts.size())
            contexts.push_back({std::make_unique<AttackContext>(), nullptr});
        // An outer firing takes level 0 and one started inside it takes level 1, so the inner one
        // cannot overwrite the context still in use.
        _level = owner._reusedContextsInUse++;
        _context = contexts[_level].Context.get();
    }
    // Levels are given back in reverse order, which holds as long as these objects live on the
    // stack as scoped locals.
    ~ReusedContext() { --_owner._reusedContextsInUse; }
    ReusedContext(const ReusedContext&) = delete;
    ReusedContext& operator=(const ReusedContext&) = delete;

    AttackContext& Context() const { return *_context; }
    // Whether the context's copy of the row was taken from this row of the table, and from now on the
    // row it is taken from (null for a row of no table). A firing within a firing may add a level.
    bool Holds(const SkillConfig* row) const { return row && _owner._reusedContexts[_level].Row == row; }
    void Hold(const SkillConfig* row) const { _owner._reusedContexts[_level].Row = row; }

private:
    SkillService& _owner;
    std::size_t _level = 0;
    AttackContext* _context = nullptr;
};

// Works from a snapshot of the keys, because a pattern may add or remove persistent skills while
// it runs and that would break iteration over the map itself.
void SkillService::UpdatePersistents(float deltaTime)
{
    _persistentKeysBuffer.clear();
    for (const auto& [skillId, entry] : _activePersistents)
        _persistentKeysBuffer.push_back(skillId);
    for (const auto& skillId : _persistentKeysBuffer)
    {
        const auto found = _activePersistents.find(skillId);
        // A pattern that ran earlier in this loop may have switched this skill off.
        if (found == _activePersistents.end())
            continue;
        // The entry is read before the pattern runs, which may switch it off.
        const auto& entry = found->second;
        auto* pattern = entry.Pattern;
        const ReusedContext reused(*this);
        // The context is filled anew on every update, so changed bonuses and a new fire position
        // take effect without reactivating the skill.
        FillAttackContext(reused.Context(), skillId, entry.Config, entry.StackCount, ResolveFirePosition(entry.Config),
                          {}, GetSkillBonus(skillId), reused.Holds(entry.Row));
        reused.Hold(entry.Row);
        pattern->UpdatePersistent(reused.Context(), deltaTime);
    }
}

void SkillService::TickTickables(float deltaTime)
{
    for (auto* pattern : _tickablePatterns)
        pattern->Tick(deltaTime);
}

// Returns true only when the pattern really executed. keptRow is the table row that config equals
// unchanged, or null when config was altered; it decides whether the row already copied into the
// context can be reused.
bool SkillService::TryFireSkill(SkillId skillId, const SkillConfig& config, std::int32_t stack,
                                const SkillFireOverride& fireOverride, const SkillConfig* keptRow)
{
    auto* pattern = _services.Patterns->TryGet(config.AttackPattern);
    if (!pattern)
        return false;
    // Skills that need no target may fire at an empty board; the others wait for an enemy.
    if (config.AimMode != AimMode::NoTarget && _services.EnemySpawner->ActiveEnemies().empty())
        return false;
    // Also turns the muzzle towards the nearest target, even if the range check below then refuses
    // the shot.
    const auto position = ResolveFirePosition(config);
    const auto bonus = GetSkillBonus(skillId);
    // Most firings find no one in reach until the crowd comes near: those learn it before their context
    // is filled.
    if (pattern->StrikesOnlyInRange())
    {
        const auto* spawner = _services.EnemySpawner;
        // Compared squared to avoid a root: with a range of 5, a nearest place at squared distance
        // 26 fails against 25. The negated comparison also turns away a distance that is not a
        // number.
        const auto range = FinalRange(config, stack, bonus);
        // No one is in range when no kept place is.
        if (const auto* nearest = NearestKeptPlace(position); nearest && !(nearest->SqrDistance <= range * range))
            return false;
        // The quick test can only rule a shot out, since the nearest place may belong to an enemy
        // this skill cannot target; this search decides.
        if (!TargetSelector::AnyTargetableInRange(position, spawner->ActiveEnemies(), FinalRange(config, stack, bonus),
                                                  config.CanAttackAir, spawner->KeptPlaces()))
            return false;
    }
    const ReusedContext reused(*this);
    FillAttackContext(reused.Context(), skillId, config, stack, position, fireOverride, bonus, reused.Holds(keptRow));
    // Recorded after the fill, when the context's copy of the row matches it. A null row clears
    // the claim, so the next firing at this level copies its config again.
    reused.Hold(keptRow);
    // A pattern may still decline; then there is no recoil and no message, and Update leaves the
    // cooldown alone.
    if (!pattern->Execute(reused.Context()))
        return false;
    if (config.FiresFromMuzzle && _services.Muzzle)
        _services.Muzzle->PlayRecoil();
    if (_services.MessageBroker)
        _services.MessageBroker->Publish(
            SkillFiredMessage{.SkillConfigId = skillId.ToConfigId(), .ElementId = std::string(skillId.ToElementId())});
    return true;
}

// Not a pure lookup: for a muzzle skill it aims the muzzle first and then reads its position.
// Without a muzzle service, or without a position from it, the shot starts at the player.
Engine::Vector2 SkillService::ResolveFirePosition(const SkillConfig& config)
{
    if (config.FiresFromMuzzle && _services.Muzzle)
    {
        // The nearest enemy is measured from the player, not from the muzzle. With no target AimAt
        // is not called.
        if (const auto nearest = FindMuzzleTarget(_services.Board->PlayerPosition()))
            _services.Muzzle->AimAt(nearest->Position());
        if (const auto muzzle = _services.Muzzle->TryGetMuzzlePosition())
            return *muzzle;
    }
    return _services.Board->PlayerPosition();
}

Engine::Handle<EnemyFacade> SkillService::FindMuzzleTarget(Engine::Vector2 origin)
{
    // The first search of a frame comes after the crowd has moved and would read every enemy's place
    // anew; the spawner keeps where they stood after their moves, for as long as no enemy is placed.
    // The rule takes the first enemy at the least distance among those it may target: the first kept
    // place at the least distance of all decides when its enemy may be targeted.
    if (const auto* nearest = NearestKeptPlace(origin))
    {
        if (!nearest->Found)
            return {};
        // The index is used on the active enemy list, so the kept places must be in the same order
        // as that list. If this enemy may not be targeted, the full search below looks for
        // another.
        if (const auto& enemy = _services.EnemySpawner->ActiveEnemies()[nearest->Index];
            TargetSelector::IsTargetable(enemy, false, false))
            return enemy;
    }
    // One shared empty set, so a search does not have to build its own.
    static const std::unordered_set<std::int32_t> noExclusions;
    return TargetSelector::SelectNearestEnemy(origin, _services.EnemySpawner->ActiveEnemies(), false, noExclusions,
                                              _services.EnemySpawner->KeptPlaces());
}

// Searches once per distinct origin and update, then answers from the kept results. The returned
// pointer aims into the kept array and a later search may overwrite its slot, so read it at once
// and do not store it.
const TargetSelector::NearestPlace* SkillService::NearestKeptPlace(Engine::Vector2 origin)
{
    const auto* places = _updating ? _services.EnemySpawner->KeptPlaces() : nullptr;
    if (!places)
        return nullptr;
    // Compares the raw 64 bits, which requires the vector to be exactly that size. Points that
    // differ only in the sign of a zero count as different, which costs one more search but gives
    // no wrong answer.
    const auto samePoint = [origin](const KeptNearest& kept) {
        return std::bit_cast<std::uint64_t>(kept.Origin) == std::bit_cast<std::uint64_t>(origin);
    };
    // The list pointer is compared too, so a result found in another list of places is not reused.
    for (std::size_t i = 0; i < _keptNearestCount; ++i)
        if (_keptNearest[i].Places == places && samePoint(_keptNearest[i]))
            return &_keptNearest[i].Nearest;
    const auto nearest =
        TargetSelector::FindNearestPlace(origin, *places, _services.EnemySpawner->ActiveEnemies().size());
    if (_keptNearestCount == _keptNearest.size())
    {
        // More points than are kept: the last one asked gives way.
        _keptNearest.back() = {places, origin, nearest};
        return &_keptNearest.back().Nearest;
    }
    _keptNearest[_keptNearestCount] = {places, origin, nearest};
    // The address is that of the slot just written; the count moves past it afterwards.
    return &_keptNearest[_keptNearestCount++].Nearest;
}

// The order counts: skins modify the research bonus in place, and without research they start from
// the identity bonus.
Contracts::SkillResearchBonus SkillService::GetSkillBonus(SkillId skillId) const
{
    const auto configId = skillId.ToConfigId();
    auto bonus = _services.SkillResearch ? _services.SkillResearch->GetBonus(configId)
                                         : Contracts::SkillResearchBonus::Identity();
    // The owned body skins' skill effects compose on top of the research.
    if (_services.SkinSkills)
        _services.SkinSkills->ApplyTo(bonus, configId);
    return bonus;
}

// Null for a skill without a config row; otherwise a pointer into the lookup, whose address also
// serves as the row's identity for reused contexts.
const SkillConfig* SkillService::FindConfig(SkillId skillId) const
{
    const auto found = _configs.find(skillId);
    return found == _configs.end() ? nullptr : &found->second;
}

float SkillService::CooldownReduction(SkillId skillId) const
{
    return _services.SkillCollection->GetCooldownReduction(skillId);
}

float SkillService::CollectionDamageMultiplier(SkillId skillId) const
{
    return _services.SkillCollection->GetDamageMultiplier(skillId);
}

// Lifts grades 1 and 2 only, while the micro combat state is active: a bonus of 0.5 gives a factor
// of 1.5, and otherwise the neutral 1.
float SkillService::LowTierFactor(SkillId skillId) const
{
    const auto* micro = _services.MicroCombat;
    return micro && micro->Active() && skillId.Grade <= 2 ? 1 + micro->LowTierDamageBonus() : 1.0f;
}

// Neutral 1 when there is no registry or no upgrade for the element, as the result is a factor of
// the whole damage.
float SkillService::IngameUpgradeModifier(ElementType element) const
{
    const auto* upgrade = _services.ElementUpgrades ? _services.ElementUpgrades->Get(element) : nullptr;
    return upgrade ? upgrade->IngameUpgradeModifier() : 1.0f;
}

// Returns a context of its own for activating a persistent skill, apart from the reused ones that
// later firings overwrite.
AttackContext SkillService::BuildAttackContext(SkillId skillId, const SkillConfig& config, std::int32_t stack,
                                               Engine::Vector2 position, const SkillFireOverride& fireOverride)
{
    AttackContext context;
    FillAttackContext(context, skillId, config, stack, position, fireOverride, GetSkillBonus(skillId));
    return context;
}

// A reused context still carries values from an earlier firing, so a field added to AttackContext
// has to be set here on every path.
void SkillService::FillAttackContext(AttackContext& context, SkillId skillId, const SkillConfig& config,
                                     std::int32_t stack, Engine::Vector2 position,
                                     const SkillFireOverride& fireOverride, const Contracts::SkillResearchBonus& bonus,
                                     bool holdsConfig)
{
    const auto element = skillId.Element;
    context.SkillId = skillId;
    // Skips copying the whole config row when the context already has a copy of the same table
    // row.
    if (!holdsConfig)
        context.Config = config;
    context.StackCount = stack;
    const bool overridden = fireOverride.HasDamage;
    // A fixed damage replaces the base damage and neutralises coefficient, unit, UW, skin and
    // in-game upgrade, but the relic multiplier still applies: a damage of 50 with a relic
    // multiplier of 1.2 gives 60.
    context.BaseDamageValue =
        overridden ? fireOverride.Damage : (_services.BaseDamage ? _services.BaseDamage->GetBaseDamage() : 0.0f);
    // The collection multiplier goes through the bonus's damage channels together with the stack's
    // coefficient; the low-tier factor is applied outside them.
    context.SkillDamageCoefficient =
        overridden ? 1.0f
                   : bonus.ApplyDamageChannels(SkillConfigExtensions::ResolveSkillDamageCoefficient(config, stack) *
                                               CollectionDamageMultiplier(skillId)) *
                         LowTierFactor(skillId);
    context.RelicMultiplier = _services.Relics ? _services.Relics->GetDamageMultiplier(element) : 1.0f;
    // Missing terms count as 0 because they are summed, whereas a missing relic service counts as
    // 1, so the sum is 1 when nothing adds to it.
    context.UnitMultiplier =
        overridden || !_services.UnitMultiplier ? 0.0f : _services.UnitMultiplier->GetUnitMultiplier(skillId);
    context.UWMultiplier =
        overridden || !_services.UWMultiplier ? 0.0f : _services.UWMultiplier->GetUWMultiplier(skillId);
    context.IngameUpgradeModifier = overridden ? 1.0f : IngameUpgradeModifier(element);
    context.EquippedMultiplierValue = 1;
    const auto skin = overridden ? 0.0f : _growth->Skin();
    // The four multipliers add up before they scale: base 100, coefficient 1.5 and a sum of 0.1 +
    // 0 + 1.2 + 0.2 = 1.5 give 225, and an in-game upgrade of 2 makes it 450. Results beyond the
    // int32 range are clamped instead of wrapping.
    context.FinalDamage =
        Engine::ToInt32Saturating(context.IngameUpgradeModifier *
                                  (context.SkillDamageCoefficient * context.BaseDamageValue *
                                   (skin + context.UWMultiplier + context.RelicMultiplier + context.UnitMultiplier)));
    context.FinalRange = FinalRange(config, stack, bonus);
    context.FinalProjectileCount =
        SkillConfigExtensions::ResolveProjectileCount(config, stack) + bonus.ProjectileCountAdd;
    context.PlayerPosition = position;
    // Points at the spawner's live list, so a pattern sees enemies come and go while it runs.
    context.Enemies = &_services.EnemySpawner->ActiveEnemies();
    context.ProjectileService = _services.Projectiles;
    context.CombatService = _services.Combat;
    context.DebuffService = _services.Debuffs;
    context.VfxService = _services.Vfx;
    context.DamageTextService = _services.DamageTexts;
    context.EnemySpawnerService = _services.EnemySpawner;
    context.MineService = _services.Mines;
    context.GroundZoneService = _services.GroundZones;
    context.RngService = _services.Rng;
    context.BoardBounds = _services.Board;
    context.CanSeeStealth = false;
    context.CanAttackAir = config.CanAttackAir;
    context.ResearchBonus = bonus;
    context.HitboxDebug = _services.HitboxDebug;
    // A scale of zero or less means none was given and becomes 1.
    context.ProjectileScale = fireOverride.ProjectileScale > 0 ? fireOverride.ProjectileScale : 1.0f;
    context.SourceUnitConfigId = fireOverride.SourceUnitConfigId;
}

// The flat bonus is added before the size factor: range 4 plus 1, times 1.2, is 6. TryFireSkill's
// reach test and the context both use this function, so they agree on who is in range.
float SkillService::FinalRange(const SkillConfig& config, std::int32_t stack,
                               const Contracts::SkillResearchBonus& bonus)
{
    return (SkillConfigExtensions::ResolveRange(config, stack) + bonus.RangeAdd) * bonus.SizeMultiplier;
}

// A count of zero or less switches the skill off; any other count restarts a persistent skill with
// the new stack, and other patterns need nothing done.
void SkillService::OnSlotChanged(SkillId skillId, SkillSlotState slot)
{
    const auto* found = FindConfig(skillId);
    if (!found)
        return;
    const auto config = *found;
    auto* pattern = _services.Patterns->TryGet(config.AttackPattern);
    if (!pattern)
        return;
    if (slot.Count <= 0)
    {
        if (const auto entry = _activePersistents.find(skillId); entry != _activePersistents.end())
        {
            // The pattern pointer is read before the erase destroys the entry, and the entry is
            // gone before the pattern is told, so a call back into this service no longer finds
            // it.
            auto* persistent = entry->second.Pattern;
            _activePersistents.erase(entry);
            persistent->DeactivatePersistent();
        }
        // Drops the pending work of this skill alone; other skills that share the pattern keep
        // theirs.
        if (auto* tickable = dynamic_cast<ITickableAttackPattern*>(pattern))
            tickable->RemoveSkillPending(skillId);
        return;
    }
    auto* persistent = dynamic_cast<IPersistentAttackPattern*>(pattern);
    if (!persistent)
        return;
    // Ends the activation made for the old stack before the entry is replaced, for example when
    // the count goes from 2 to 3.
    if (const auto entry = _activePersistents.find(skillId); entry != _activePersistents.end())
        entry->second.Pattern->DeactivatePersistent();
    // The entry keeps both a copy of the row and its address in the table; the address lets
    // UpdatePersistents skip copying the config again.
    _activePersistents.insert_or_assign(skillId, PersistentEntry{persistent, config, slot.Count, found});
    _services.GameSession->SkillInventory().ResetCooldown(skillId, 0);
    if (_isRunning)
        persistent->ActivatePersistent(
            BuildAttackContext(skillId, config, slot.Count, ResolveFirePosition(config), {}));
}

void SkillService::OnInventoryReset()
{
    ResetPatternState();
}

void SkillService::ResetPatternState()
{
    DeactivateAllPersistents();
    // Nothing is left to play out after a reset, so a stopped service stops ticking as well.
    _externalFireTickPending = false;
    for (auto* pattern : _tickablePatterns)
        pattern->ResetPendingState();
}

void SkillService::DeactivateAllPersistents()
{
    // Empties the member first and walks the moved-out map, so a deactivation that leads back here
    // changes neither the iteration nor ends an entry twice.
    const auto entries = std::exchange(_activePersistents, {});
    for (const auto& [skillId, entry] : entries)
        entry.Pattern->DeactivatePersistent();
}

bool SkillService::TryFireSkillOnce(SkillId skillId, float damageOverride, float scaleMultiplier,
                                    std::int32_t sourceUnitConfigId)
{
    const auto* found = FindConfig(skillId);
    if (!found)
        return false;
    auto config = *found;
    // The area only grows: a radius of 2 with scale 1.5 becomes 3, while scale 0.5 leaves it at 2.
    // The projectile scale below takes the value as given.
    config.AreaRadius *= std::max(scaleMultiplier, 1.0f);
    const SkillFireOverride fireOverride{.HasDamage = true,
                                         .Damage = damageOverride,
                                         .ProjectileScale = scaleMultiplier,
                                         .SourceUnitConfigId = sourceUnitConfigId};
    // Passes no table row because this config has a changed radius; naming the row would let a
    // later normal firing reuse that radius.
    if (!TryFireSkill(skillId, config, ExternalFireStackCount, fireOverride, nullptr))
        return false;
    // Keeps Update ticking the patterns while automatic firing is off, until ResetPatternState
    // clears it.
    _externalFireTickPending = true;
    return true;
}

void SkillService::ReduceAllSkillCooldowns(float seconds)
{
    if (seconds <= 0)
        return;
    auto& inventory = _services.GameSession->SkillInventory();
    // Persistent skills are left out because they run on every update and not on a cooldown.
    for (const auto& skillId : inventory.ActiveSkillIds())
        if (!_activePersistents.contains(skillId))
            inventory.ReduceCooldown(skillId, seconds);
}

SkillDamagePreview SkillService::GetDamagePreview(SkillId skillId, std::int32_t stackCount)
{
    const auto* config = FindConfig(skillId);
    // An unknown skill gives a preview of zeros.
    if (!config)
        return {};
    const auto base = _services.BaseDamage ? _services.BaseDamage->GetBaseDamage() : 0.0f;
    const auto multiplier = CollectionDamageMultiplier(skillId);
    const auto reduction = CooldownReduction(skillId);
    const auto bonus = GetSkillBonus(skillId);
    const auto element = skillId.Element;
    SkillDamagePreview preview;
    // The figure for one copy takes base damage, collection and research or skin bonuses, without
    // relic, unit, UW, low-tier or in-game upgrade.
    preview.BaseDamage = Engine::ToInt32Saturating(
        base *
        bonus.ApplyDamageChannels(multiplier * SkillConfigExtensions::ResolveSkillDamageCoefficient(*config, 1)));
    const auto coefficient =
        bonus.ApplyDamageChannels(multiplier *
                                  SkillConfigExtensions::ResolveSkillDamageCoefficient(*config, stackCount)) *
        LowTierFactor(skillId);
    // As in FillAttackContext, relics default to 1 and the other terms to 0, so a missing service
    // leaves the damage unchanged.
    const auto relic = _services.Relics ? _services.Relics->GetDamageMultiplier(element) : 1.0f;
    const auto unit = _services.UnitMultiplier ? _services.UnitMultiplier->GetUnitMultiplier(skillId) : 0.0f;
    const auto uw = _services.UWMultiplier ? _services.UWMultiplier->GetUWMultiplier(skillId) : 0.0f;
    preview.FinalDamage = Engine::ToInt32Saturating(
        base * coefficient * (relic + unit + uw + _growth->Sum(0, element)) * IngameUpgradeModifier(element));
    // Both cooldowns share the same reduction and bonus and differ in the stack count alone, so
    // their gap shows what stacking brings.
    preview.BaseCooldown = (1 - reduction) * SkillConfigExtensions::ResolveCooldown(*config, BaselineStackCount) *
                           bonus.CooldownMultiplier;
    preview.FinalCooldown =
        (1 - reduction) * SkillConfigExtensions::ResolveCooldown(*config, stackCount) * bonus.CooldownMultiplier;
    return preview;
}

} // namespace Quellmark
