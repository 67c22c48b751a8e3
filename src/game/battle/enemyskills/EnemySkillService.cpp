/*
 * Runs the skills of the enemies on the board. Each skill becomes a runtime slot that waits out
 * its interval, is activated, stays up for its duration and waits again. Spawning creates the
 * slots, Update advances them and then applies the speed and stealth fields, and TryEvade and
 * AbsorbDamage answer for single hits. A slot can be shared by its enemy's list, the list Update
 * walks, the shield map and a list of active fields, so it has to be out of all of them before it
 * is reused. Released slots and map entries are kept for later enemies.
 */
#include "game/battle/enemyskills/EnemySkillService.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "framework/data/ConfigTable.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/effects/FloatingTextLabels.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/enemyskills/CircleFieldBehaviours.h"
#include "game/battle/enemyskills/IEnemySkillVfxService.h"
#include "game/battle/enemyskills/PulseSkillBehaviours.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>

namespace Quellmark {

namespace {

template <typename T>
void EraseFirst(std::vector<T>& list, const T& item)
{
    const auto found = std::ranges::find(list, item);
    if (found != list.end())
        list.erase(found);
}

// Unscaled time, so slowing or speeding up the game does not change how long the evade text waits.
float RealTimeNow()
{
    return Engine::Loop::Current().UnscaledTime();
}

} // namespace

// One behaviour object per skill type serves all enemies; what differs between enemies lives in
// the runtime slots. The services passed as pointers are kept, not owned, and have to outlive this
// object.
EnemySkillService::EnemySkillService(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                     IPrefabPool<CircleAreaVfxFacade>* circleAreaVfxPool,
                                     Contracts::IDamageTextService* damageTextService,
                                     const ILocalizationService* localizationService,
                                     IEnemySkillVfxService* skillVfxService, Contracts::IVfxService* vfxService,
                                     const BoardBounds* boardBounds, Contracts::IDebuffService* debuffService)
    : _damageTextService(damageTextService)
    , _localizationService(localizationService)
    , _rng(Tavrik::Services::PrivateSeeds::For("EnemySkillService"))
    , _skillVfxService(skillVfxService)
    , _configsProvider(configsProvider)
    , _behaviours{std::make_unique<AreaEvasionFieldBehaviour>(circleAreaVfxPool),
                  std::make_unique<SelfShieldBehaviour>(skillVfxService),
                  std::make_unique<ProjectileDestructionBehaviour>(vfxService, boardBounds),
                  std::make_unique<SpeedFieldBehaviour>(circleAreaVfxPool, boardBounds),
                  std::make_unique<AllyHealFieldBehaviour>(vfxService),
                  std::make_unique<StealthFieldBehaviour>(circleAreaVfxPool),
                  std::make_unique<ExhaustionFieldBehaviour>(vfxService)}
    , _debuffService(debuffService)
{
    // Room set aside up front, not limits: the containers still grow past these sizes.
    _lastEvadeShownAt.reserve(32);
    _activeEvasionFields.reserve(8);
    _shieldSlots.reserve(16);
    _activeSpeedFields.reserve(8);
    _speedFieldTargets.reserve(64);
    _activeStealthFields.reserve(8);
    _stealthFieldMembers.reserve(64);
    _stealthFieldMembersNext.reserve(64);
    _slotsByEnemy.reserve(32);
    _slots.reserve(32);
    _runtimePool.reserve(32);
    _listPool.reserve(16);
    _parsedSkillIds.reserve(4);
}

EnemySkillService::~EnemySkillService() = default;

void EnemySkillService::OnEnemySpawned(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy || !enemy->Model())
        return;
    CreateSlots(enemy, enemy->Model()->EnemySkillIds);
}

// Has to be called while the view still carries the enemy's instance id, since everything kept for
// the enemy is found by that id.
void EnemySkillService::OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy)
        return;
    const auto id = enemy->InstanceId();
    _lastEvadeShownAt.erase(id);
    // The member list is sorted by id, which the binary search relies on; erasing one element
    // keeps it sorted.
    if (const auto member = std::ranges::lower_bound(_stealthFieldMembers, id);
        member != _stealthFieldMembers.end() && *member == id)
        _stealthFieldMembers.erase(member);
    ReleaseSlotsOf(id);
}

// Takes away the enemy's skills except its shield. The shield slot stays in the enemy's list and
// in the shield map, so its remaining points still absorb damage, but it leaves the list that
// Update walks and is no longer timed.
void EnemySkillService::OnEnemyMindControlled(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy)
        return;
    const auto found = _slotsByEnemy.find(enemy->InstanceId());
    if (found == _slotsByEnemy.end())
        return;
    auto& list = found->second;
    // Walked from the back, so erasing an element does not move those still to be visited.
    for (std::size_t i = list.size(); i-- > 0;)
    {
        // A copy of the shared pointer: the slot has to outlive its removal from the list below.
        const auto runtime = list[i];
        Deactivate(runtime);
        EraseFirst(_slots, runtime);
        if (runtime->Config.SkillType == EnemySkillType::SelfShield)
            continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        ReleaseSlot(runtime);
    }
    if (list.empty())
        _listPool.push_back(_slotsByEnemy.extract(found));
}

void EnemySkillService::Update(float deltaTime)
{
    // The size is read again on each pass and the slot is held by a copy, so a behaviour that
    // changes the list does not leave a dangling reference here.
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        const auto runtime = _slots[i];
        // A slot whose owner died is switched off but stays listed until the enemy is despawned;
        // its cooldown stands still meanwhile.
        if (!runtime->HasLivingOwner())
        {
            Deactivate(runtime);
            continue;
        }
        if (runtime->IsActive)
        {
            // Duration and cooldown run one after the other, not together: with an interval of 5
            // and a duration of 2, activations come about 7 seconds apart. The frame that ends a
            // skill does not yet count towards its cooldown.
            runtime->RemainingDuration -= deltaTime;
            if (runtime->RemainingDuration <= 0)
                Deactivate(runtime);
            else
                runtime->Behaviour->OnTick({runtime->Owner, runtime->Config, *runtime}, deltaTime);
            continue;
        }
        runtime->CooldownRemaining -= deltaTime;
        if (runtime->CooldownRemaining <= 0)
            Activate(runtime);
    }
    // Comes after the slots have advanced, so a field that started this frame already counts and
    // one that ended no longer does.
    ApplySpeedFields();
    ApplyStealthFields();
}

void EnemySkillService::ClearAll()
{
    for (auto& [id, list] : _slotsByEnemy)
    {
        for (const auto& runtime : list)
        {
            // Deactivation reads the slot's config and behaviour, which pooling resets, so it has
            // to come first.
            Deactivate(runtime);
            PoolRuntime(runtime);
        }
        list.clear();
    }
    // The emptied entries are moved out whole, which keeps the room of their lists for later
    // enemies.
    while (!_slotsByEnemy.empty())
        _listPool.push_back(_slotsByEnemy.extract(_slotsByEnemy.begin()));
    _slots.clear();
    _activeEvasionFields.clear();
    _lastEvadeShownAt.clear();
    while (!_shieldSlots.empty())
    {
        auto entry = _shieldSlots.extract(_shieldSlots.begin());
        // A spare entry must not go on pointing at a slot that is now in the pool and may soon
        // serve another enemy.
        entry.mapped() = nullptr;
        _spareShieldEntries.push_back(std::move(entry));
    }
    _activeSpeedFields.clear();
    _speedFieldTargets.clear();
    _activeStealthFields.clear();
    _stealthFieldMembers.clear();
    _stealthFieldMembersNext.clear();
}

void EnemySkillService::SetEvadeChanceOverridePercent(std::optional<float> percent)
{
    _evadeChanceOverridePercent = percent;
}

// Reports the chance from each field's config; the override that TryEvade applies is not
// reflected. The results are replaced, not added to.
void EnemySkillService::CollectActiveEvasionFields(std::vector<EnemyEvasionFieldInfo>* results) const
{
    if (!results)
        return;
    results->clear();
    for (const auto& field : _activeEvasionFields)
        if (field->HasValidOwner())
            results->push_back({.OwnerInstanceId = field->OwnerInstanceId,
                                .OwnerConfigId = field->Owner->Model() ? field->Owner->Model()->ConfigId : 0,
                                .SkillId = field->Config.Id,
                                .Radius = AreaEvasionFieldBehaviour::GetRadius(field->Config),
                                .EvadeChancePercent = AreaEvasionFieldBehaviour::GetEvadeChancePercent(field->Config),
                                .RemainingDuration = field->RemainingDuration});
}

// Shields worn down to 0 are listed too, since only the owner is checked.
void EnemySkillService::CollectActiveShields(std::vector<EnemyShieldInfo>* results) const
{
    if (!results)
        return;
    results->clear();
    for (const auto& [id, shield] : _shieldSlots)
        if (shield->HasValidOwner())
            results->push_back({.OwnerInstanceId = id,
                                .OwnerConfigId = shield->Owner->Model() ? shield->Owner->Model()->ConfigId : 0,
                                .SkillId = shield->Config.Id,
                                .ShieldCurrent = shield->ShieldCurrent,
                                .ShieldMax = shield->ShieldMax,
                                .CooldownRemaining = shield->CooldownRemaining});
}

bool EnemySkillService::BreakShield(const Engine::Handle<EnemyFacade>& enemy)
{
    return enemy && enemy->Model() && TryBreakShield(*enemy->Model());
}

// Starts the skills that are not up yet and returns how many it started. A skill without a
// duration ends within the call and begins a new cooldown.
std::int32_t EnemySkillService::ForceActivateSkills(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy)
        return 0;
    const auto found = _slotsByEnemy.find(enemy->InstanceId());
    if (found == _slotsByEnemy.end())
        return 0;
    // Copied: an activation may not change the list, but the copy keeps the walk honest if it does.
    const auto list = found->second;
    std::int32_t activated = 0;
    for (const auto& runtime : list)
    {
        if (runtime->IsActive)
            continue;
        runtime->CooldownRemaining = 0;
        Activate(runtime);
        ++activated;
    }
    return activated;
}

std::int32_t EnemySkillService::ReplaceSkills(const Engine::Handle<EnemyFacade>& enemy, std::string_view enemySkillIds)
{
    if (!enemy)
        return 0;
    ReleaseSlotsOf(enemy->InstanceId());
    // Clears the old shield's number before the new slots are made, because a new shield sets its
    // own number while it is being added.
    enemy->SetShieldDisplay(0);
    CreateSlots(enemy, enemySkillIds);
    // Counts the slots really made; ids without a usable config or behaviour are left out.
    return static_cast<std::int32_t>(SlotCountOf(enemy->InstanceId()));
}

// Decides whether one hit on the target misses. Overlapping fields do not add up, the highest
// chance wins: under fields of 20 and 35 percent the chance is 35, so a draw of 0.30 evades and
// one of 0.40 does not.
bool EnemySkillService::TryEvade(EnemyModel& target)
{
    if (_activeEvasionFields.empty())
        return false;
    auto* spawner = Spawner();
    const auto view = spawner ? spawner->TryGetEnemy(target.InstanceId) : Engine::Handle<EnemyFacade>{};
    if (!view)
        return false;
    const auto position = view->Position();
    // Stays empty while no field covers the target, which is different from being covered by one
    // with a chance of 0.
    std::optional<float> chance;
    for (const auto& field : _activeEvasionFields)
        if (field->HasValidOwner() && AreaEvasionFieldBehaviour::GetRadius(field->Config) > 0 &&
            Covers(*field, position))
            chance = std::max(chance.value_or(field->Config.Param2), field->Config.Param2);
    if (!chance)
        return false;
    // The override replaces the chance only for a target inside a field; it does not make enemies
    // outside evade.
    const float percent = _evadeChanceOverridePercent.value_or(*chance);
    if (percent <= 0)
        return false;
    const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(_rng);
    if (!(draw * 100.0f < percent))
        return false;
    ShowEvadeText(target, position);
    return true;
}

// Returns the damage left after the shield: 50 damage against 30 points returns 20 and empties the
// shield, 10 damage returns 0 and leaves 20 points.
std::int32_t EnemySkillService::AbsorbDamage(EnemyModel& target, std::int32_t damage)
{
    if (_shieldSlots.empty() || damage <= 0)
        return damage;
    auto* shield = UsableShieldOf(target);
    if (!shield)
        return damage;
    return damage - Absorb(*shield, damage);
}

bool EnemySkillService::TryBreakShield(EnemyModel& target)
{
    auto* shield = UsableShieldOf(target);
    if (!shield)
        return false;
    // Absorbing exactly the points that are left empties the shield along the same path as a hit,
    // so the number shown and the attached effect are updated too.
    Absorb(*shield, shield->ShieldCurrent);
    ShowLabel(FloatingTextLabels::BreakKey, shield->Owner->Position());
    return true;
}

bool EnemySkillService::HasShield(EnemyModel& target)
{
    return UsableShieldOf(target) != nullptr;
}

std::size_t EnemySkillService::SlotCountOf(std::int32_t instanceId) const
{
    const auto found = _slotsByEnemy.find(instanceId);
    return found == _slotsByEnemy.end() ? 0 : found->second.size();
}

std::vector<std::int32_t> EnemySkillService::ParseSkillIds(std::string_view text)
{
    std::vector<std::int32_t> ids;
    ParseSkillIds(text, &ids);
    return ids;
}

// Reads ids separated by '|'. Other characters are skipped without ending a number, so "12|7"
// gives 12 and 7, "1 2" gives 12, and "-5" gives 5. Empty parts add nothing, and the old contents
// of the list are dropped.
void EnemySkillService::ParseSkillIds(std::string_view text, std::vector<std::int32_t>* ids)
{
    ids->clear();
    std::int64_t number = 0;
    bool hasDigit = false;
    auto end = [&] {
        if (hasDigit)
            ids->push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(number)));
        number = 0;
        hasDigit = false;
    };
    for (const char c : text)
    {
        if (c >= '0' && c <= '9')
        {
            // Wraps as a 32-bit number would.
            number = static_cast<std::uint32_t>(number * 10 + (c - '0'));
            hasDigit = true;
        }
        else if (c == '|')
            end();
    }
    // The last id has no separator after it and is stored here.
    end();
}

void EnemySkillService::CreateSlots(const Engine::Handle<EnemyFacade>& enemy, std::string_view enemySkillIds)
{
    // Read into kept storage: a slot's making spawns nothing and comes back to no other enemy's.
    ParseSkillIds(enemySkillIds, &_parsedSkillIds);
    for (std::size_t i = 0; i < _parsedSkillIds.size(); ++i)
        AddSlot(enemy, _parsedSkillIds[i]);
}

void EnemySkillService::AddSlot(const Engine::Handle<EnemyFacade>& enemy, std::int32_t skillId)
{
    const auto* config = FindConfig(skillId);
    if (!config || config->SkillType == EnemySkillType::None)
        return;
    auto* behaviour = BehaviourOf(config->SkillType);
    // With neither an interval nor a duration the skill would fire on every update, so it gets no
    // slot.
    if (!behaviour || (config->Interval <= 0 && config->Duration <= 0))
        return;
    Runtime runtime;
    if (_runtimePool.empty())
        runtime = std::make_shared<EnemySkillRuntime>();
    else
    {
        runtime = std::move(_runtimePool.back());
        _runtimePool.pop_back();
    }
    runtime->Owner = enemy;
    runtime->OwnerInstanceId = enemy->InstanceId();
    runtime->Config = *config;
    runtime->Behaviour = behaviour;
    // A cooldown of 0 makes the next Update activate the skill; nothing is activated here.
    runtime->CooldownRemaining = behaviour->ActivatesOnSpawn() ? 0 : config->Interval;
    // An enemy's first slot takes the entry, list and all, that an enemy before it left.
    auto entry = _slotsByEnemy.find(enemy->InstanceId());
    if (entry == _slotsByEnemy.end() && !_listPool.empty())
    {
        auto spare = std::move(_listPool.back());
        _listPool.pop_back();
        // The key of an extracted entry can be changed, which lets it return to the map under the
        // new id without a new allocation. The look-up above has shown that this id is free.
        spare.key() = enemy->InstanceId();
        entry = _slotsByEnemy.insert(std::move(spare)).position;
    }
    else if (entry == _slotsByEnemy.end())
    {
        entry = _slotsByEnemy.try_emplace(enemy->InstanceId()).first;
        entry->second.reserve(2);
    }
    entry->second.push_back(runtime);
    _slots.push_back(runtime);
    // Has to follow the push into the enemy's list, because the shield's slot is taken from the
    // end of that list.
    RegisterShield(enemy, *runtime);
}

// Gives a shield slot its points, derived from the enemy's maximum health, and enters it in the
// shield map. Only the first shield of an enemy is entered; a further one gets no points here and
// absorbs nothing.
void EnemySkillService::RegisterShield(const Engine::Handle<EnemyFacade>& enemy, EnemySkillRuntime& runtime)
{
    if (runtime.Config.SkillType != EnemySkillType::SelfShield || _shieldSlots.contains(enemy->InstanceId()))
        return;
    const auto maxHp = enemy->Model() ? enemy->Model()->MaxHp : 0;
    runtime.ShieldMax = SelfShieldBehaviour::ResolveShieldMax(runtime.Config, maxHp);
    runtime.ShieldRegen = SelfShieldBehaviour::ResolveShieldRegen(runtime.Config, maxHp);
    runtime.ShieldCurrent = runtime.ShieldMax;
    if (runtime.ShieldCurrent > 0)
        enemy->SetShieldDisplay(runtime.ShieldCurrent);
    const auto& list = _slotsByEnemy[enemy->InstanceId()];
    if (_spareShieldEntries.empty())
    {
        _shieldSlots[enemy->InstanceId()] = list.back();
        return;
    }
    auto entry = std::move(_spareShieldEntries.back());
    _spareShieldEntries.pop_back();
    entry.key() = enemy->InstanceId();
    entry.mapped() = list.back();
    _shieldSlots.insert(std::move(entry));
}

const EnemySkillConfig* EnemySkillService::FindConfig(std::int32_t skillId)
{
    // A provider without the table answers none for the rest of the game; any other failure goes to
    // the caller, and the next look-up asks again.
    if (!_configTableLoaded)
    {
        try
        {
            _configTable = _configsProvider.GetConfigsDictionary<EnemySkillConfig>();
        }
        catch (const Engine::KeyNotFoundError&)
        {
            _configTable = nullptr;
        }
        _configTableLoaded = true;
    }
    return _configTable ? _configTable->Find(skillId) : nullptr;
}

IEnemySkillBehaviour* EnemySkillService::BehaviourOf(EnemySkillType type) const
{
    for (const auto& behaviour : _behaviours)
        if (behaviour->Type() == type)
            return behaviour.get();
    return nullptr;
}

// Switches a skill on whatever its cooldown says; callers make sure that it is not already up.
void EnemySkillService::Activate(const Runtime& runtime)
{
    runtime->IsActive = true;
    runtime->RemainingDuration = runtime->Config.Duration;
    runtime->Behaviour->OnActivate({runtime->Owner, runtime->Config, *runtime});
    if (auto* fields = FieldListOf(runtime->Config.SkillType))
        fields->push_back(runtime);
    // A skill without a duration does its work in OnActivate and is ended at once, which also
    // restarts its cooldown. It comes after the field list is filled so that the entry is taken
    // out again.
    if (runtime->Config.Duration <= 0)
        Deactivate(runtime);
}

// Does nothing for a skill that is not up, so the release paths can call it without checking.
// Otherwise the cooldown starts over from the full interval.
void EnemySkillService::Deactivate(const Runtime& runtime)
{
    if (!runtime->IsActive)
        return;
    runtime->Behaviour->OnDeactivate({runtime->Owner, runtime->Config, *runtime});
    runtime->IsActive = false;
    runtime->RemainingDuration = 0;
    runtime->CooldownRemaining = runtime->Config.Interval;
    if (auto* fields = FieldListOf(runtime->Config.SkillType))
        EraseFirst(*fields, runtime);
}

// Activate and Deactivate both go through this choice, which keeps each list equal to the active
// slots of its type. Null means that the type is not tracked in a list.
std::vector<EnemySkillService::Runtime>* EnemySkillService::FieldListOf(EnemySkillType type)
{
    switch (type)
    {
    case EnemySkillType::AreaEvasionField: return &_activeEvasionFields;
    case EnemySkillType::SpeedField: return &_activeSpeedFields;
    case EnemySkillType::StealthField: return &_activeStealthFields;
    default: return nullptr;
    }
}

void EnemySkillService::ReleaseSlot(const Runtime& runtime)
{
    Deactivate(runtime);
    // The slot itself is compared, not just the enemy's id: releasing a second shield slot must
    // not remove the entry of the first.
    if (const auto shield = _shieldSlots.find(runtime->OwnerInstanceId);
        shield != _shieldSlots.end() && shield->second == runtime)
    {
        auto entry = _shieldSlots.extract(shield);
        entry.mapped() = nullptr;
        _spareShieldEntries.push_back(std::move(entry));
    }
    EraseFirst(_slots, runtime);
    PoolRuntime(runtime);
}

void EnemySkillService::ReleaseSlotsOf(std::int32_t instanceId)
{
    const auto found = _slotsByEnemy.find(instanceId);
    if (found == _slotsByEnemy.end())
        return;
    // Taken out of the map before the walk, so nothing called while releasing can find or change
    // this list.
    auto entry = _slotsByEnemy.extract(found);
    for (const auto& runtime : entry.mapped())
        ReleaseSlot(runtime);
    entry.mapped().clear();
    _listPool.push_back(std::move(entry));
}

void EnemySkillService::PoolRuntime(const Runtime& runtime)
{
    // Reset drops the handle, so the effect has to be detached while it is still known.
    if (runtime->AttachedVfx && _skillVfxService)
        _skillVfxService->Detach(runtime->AttachedVfx);
    runtime->Reset();
    _runtimePool.push_back(runtime);
}

// Gives the target's shield only if it has points left and its view still belongs to the same
// enemy; callers may therefore use the owner without checking it.
EnemySkillRuntime* EnemySkillService::UsableShieldOf(const EnemyModel& target)
{
    const auto found = _shieldSlots.find(target.InstanceId);
    if (found == _shieldSlots.end())
        return nullptr;
    auto& shield = *found->second;
    return shield.ShieldCurrent > 0 && shield.HasValidOwner() ? &shield : nullptr;
}

std::int32_t EnemySkillService::Absorb(EnemySkillRuntime& shield, std::int32_t damage)
{
    const auto absorbed = std::min(shield.ShieldCurrent, damage);
    shield.ShieldCurrent -= absorbed;
    shield.Owner->SetShieldDisplay(shield.ShieldCurrent);
    // An emptied shield loses its effect at once, but its slot stays registered.
    if (shield.ShieldCurrent < 1 && shield.AttachedVfx)
    {
        if (_skillVfxService)
            _skillVfxService->Detach(shield.AttachedVfx);
        shield.AttachedVfx = {};
    }
    return absorbed;
}

// Hastes each enemy in a speed field with the strongest field's percent, renewed on every update.
// Targets are collected first and the debuffs applied afterwards, so whatever a debuff sets off
// cannot disturb the walk over the active enemies.
void EnemySkillService::ApplySpeedFields()
{
    _speedFieldTargets.clear();
    auto* spawner = Spawner();
    if (_activeSpeedFields.empty() || !spawner)
        return;
    const auto& enemies = spawner->ActiveEnemies();
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        const auto& enemy = enemies[i];
        // Casting enemies are left out, which includes the caster of a speed field: it stands
        // still while its field is up.
        if (!enemy || !enemy->IsAlive() || !enemy->Model() || enemy->Model()->DisableBodyHitDetect ||
            enemy->Model()->IsSkillCasting)
            continue;
        const auto position = enemy->Position();
        float percent = 0;
        for (const auto& field : _activeSpeedFields)
            if (field->HasLivingOwner() && SpeedFieldBehaviour::GetRadius(field->Config) > 0 &&
                Covers(*field, position))
                percent = std::max(percent, SpeedFieldBehaviour::GetHastePercent(field->Config));
        if (percent > 0)
            _speedFieldTargets.push_back({enemy->Model(), position, percent});
    }
    if (!_debuffService)
    {
        _speedFieldTargets.clear();
        return;
    }
    // The debuff takes a fraction: 25 percent is passed as 0.25.
    for (const auto& target : _speedFieldTargets)
        _debuffService->ApplyDebuff(*target.Model, DebuffType::Haste, HasteDuration, target.HastePercent * 0.01f,
                                    target.Position);
    // The models are let go at once, so that one of an enemy that leaves before the next frame is held by
    // no one and its storage can serve the next spawn.
    _speedFieldTargets.clear();
}

// Works out who is inside a stealth field now and compares that with the last update. If the
// members were {3, 7} and are now {7, 9}, then 7 and 9 have the flag set and 3 has it cleared.
void EnemySkillService::ApplyStealthFields()
{
    _stealthFieldMembersNext.clear();
    auto* spawner = Spawner();
    if (!_activeStealthFields.empty() && spawner)
    {
        const auto& enemies = spawner->ActiveEnemies();
        for (std::size_t i = 0; i < enemies.size(); ++i)
        {
            const auto& enemy = enemies[i];
            if (!enemy || !enemy->IsAlive() || !enemy->Model() || enemy->Model()->DisableBodyHitDetect)
                continue;
            const auto position = enemy->Position();
            const bool inside = std::ranges::any_of(_activeStealthFields, [&position](const Runtime& field) {
                return field->HasLivingOwner() && StealthFieldBehaviour::GetRadius(field->Config) > 0 &&
                       Covers(*field, position);
            });
            if (!inside)
                continue;
            _stealthFieldMembersNext.push_back(enemy->InstanceId());
            enemy->Model()->SetFieldStealth(true);
        }
        // The binary searches here and in OnEnemyDespawned need this order; the walk itself
        // follows spawn order.
        std::ranges::sort(_stealthFieldMembersNext);
    }
    for (const auto id : _stealthFieldMembers)
    {
        if (std::ranges::binary_search(_stealthFieldMembersNext, id) || !spawner)
            continue;
        const auto enemy = spawner->TryGetEnemy(id);
        if (enemy && enemy->Model() && enemy->IsAlive())
            enemy->Model()->SetFieldStealth(false);
    }
    // Makes the new members the current ones; the old list is emptied at the next update and its
    // storage used again.
    std::swap(_stealthFieldMembers, _stealthFieldMembersNext);
}

// Limits how often the text appears for one enemy. A hit that evades within the cooldown still
// misses, only without a text.
void EnemySkillService::ShowEvadeText(const EnemyModel& target, Engine::Vector2 position)
{
    if (!_damageTextService || !_localizationService)
        return;
    const float now = RealTimeNow();
    if (const auto last = _lastEvadeShownAt.find(target.InstanceId);
        last != _lastEvadeShownAt.end() && now - last->second < EvadeTextCooldown)
        return;
    _lastEvadeShownAt[target.InstanceId] = now;
    ShowLabel(FloatingTextLabels::EvadeKey, position);
}

void EnemySkillService::ShowLabel(std::string_view key, Engine::Vector2 position)
{
    if (_damageTextService && _localizationService)
        _damageTextService->ShowLabel(_localizationService->Get(key), position, FloatingTextStyle::Immune);
}

// Looked up on first need and then kept. While the service is not found, later calls ask again,
// and callers have to cope with null.
IEnemySpawnerService* EnemySkillService::Spawner()
{
    if (!_enemySpawnerService)
    {
        auto found = Tavrik::Services::MainInstaller::TryResolve<IEnemySpawnerService>();
        _enemySpawnerService = found && *found ? found->get() : nullptr;
    }
    return _enemySpawnerService;
}

// Compares squared distances, and the edge counts as inside: with radius 3, a point 3 away gives 9
// <= 9. Callers check the owner first, because it is read here, and also that the radius is above
// 0, because squaring would make -3 act like 3.
bool EnemySkillService::Covers(const EnemySkillRuntime& field, Engine::Vector2 position)
{
    const float radius = field.Config.Param1;
    return (field.Owner->Position() - position).SqrLength() <= radius * radius;
}

} // namespace Quellmark
