/*
 * Runs bosses whose skill type is InterceptorSpawn. OnCarrierSpawned sets the burst and cooldown
 * in the boss's own model, and TickSkill counts them down and launches through SpawnInterceptor.
 * The sets and the map kept here, keyed by instance id, hold what the model does not: whether the
 * first burst was loaded, whether a tutorial carrier is still protected, and how much entry boost
 * it has left. Despawns link both ways: a carrier's despawn kills its children, and the despawn of
 * the last child may bring down a tutorial carrier.
 */
#include "game/battle/bosses/CarrierBossService.h"

#include "engine/core/Numbers.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/bosses/InterceptorBehavior.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/data/commands/DamageEnemyCommand.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <algorithm>

namespace Quellmark {

namespace {

bool IsCarrier(const EnemyModel& model)
{
    return model.SkillConfig.Type == BossSkillType::InterceptorSpawn;
}

// No flag marks the tutorial's carrier. It is told by its config alone, a burst on arrival with no
// periodic group, so giving it a PeriodicSpawnCount of 1 makes it an ordinary carrier.
bool IsTutorialCarrier(const EnemyModel& model)
{
    return model.SkillConfig.InitialBurstOnArrival && model.SkillConfig.PeriodicSpawnCount <= 0;
}

} // namespace

CarrierBossService::CarrierBossService(IEnemySpawnerService& enemySpawnerService,
                                       const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                       Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                                       Tavrik::Services::IMessageBrokerService* messageBroker)
    : _enemySpawnerService(enemySpawnerService)
    , _configsProvider(configsProvider)
    , _commandService(commandService)
    , _messageBroker(messageBroker)
{
    if (_messageBroker)
    {
        _messageBroker->Subscribe<UnitSummonedMessage>({this, &CarrierBossService::OnUnitSummoned});
        // Set only when a subscription was made, and cleared by Dispose, so a second Dispose does
        // not unsubscribe again.
        _subscribed = true;
    }
}

CarrierBossService::~CarrierBossService()
{
    Dispose();
}

void CarrierBossService::OnCarrierSpawned(const Engine::Handle<EnemyFacade>& carrier)
{
    if (!carrier || !carrier->Model() || !IsCarrier(*carrier->Model()))
        return;
    auto& model = *carrier->Model();
    const auto id = carrier->InstanceId();
    const auto& skill = model.SkillConfig;
    // A mark left under this id would keep TickSkill from loading the burst on arrival.
    _initialBurstArmed.erase(id);
    if (IsTutorialCarrier(model))
    {
        _tutorialProtected.insert(id);
        _tutorialSpawnBoostRemaining[id] = TutorialSpawnBoostDuration;
        // Nothing is loaded yet: TickSkill fills the count once the carrier reaches its orbit.
        model.SkillInitialRemaining = 0;
    }
    else if (!skill.InitialBurstOnArrival)
    {
        // With the timer at zero the first TickSkill launches the first interceptor at once,
        // without waiting for the orbit.
        model.SkillInitialFireTimer = 0;
        model.SkillInitialRemaining = std::max(0, skill.InitialSpawnCount);
        _initialBurstArmed.insert(id);
    }
    else
        model.SkillInitialRemaining = 0;
    // The cooldown stands still while a burst is running, so a carrier that starts with one sends
    // its first periodic group a full interval after the burst ends.
    model.SkillCooldownTimer = skill.PeriodicSpawnInterval;
}

// Each call spends deltaTime from the boost, so it must be called once per frame and carrier. With
// 3 seconds and steps of 0.5, five calls return 2.5; the sixth brings the rest to 0, drops the
// entry and returns 1.
float CarrierBossService::ConsumeSpawnSpeedMultiplier(const Engine::Handle<EnemyFacade>& carrier, float deltaTime)
{
    if (!carrier)
        return 1.0f;
    const auto found = _tutorialSpawnBoostRemaining.find(carrier->InstanceId());
    if (found == _tutorialSpawnBoostRemaining.end())
        return 1.0f;
    found->second -= deltaTime;
    if (found->second <= 0)
    {
        _tutorialSpawnBoostRemaining.erase(found);
        return 1.0f;
    }
    return TutorialSpawnBoostMultiplier;
}

void CarrierBossService::TickSkill(const Engine::Handle<EnemyFacade>& carrier, float deltaTime, bool hasReachedOrbit)
{
    if (!carrier || !carrier->Model() || !carrier->IsAlive() || !IsCarrier(*carrier->Model()))
        return;
    auto& model = *carrier->Model();
    const auto skill = model.SkillConfig;
    const auto id = carrier->InstanceId();
    // Loads the arrival burst once per carrier. Until then the count is 0, so a carrier that also
    // has periodic groups already runs their cooldown on the way in.
    if (hasReachedOrbit && skill.InitialBurstOnArrival && !_initialBurstArmed.contains(id) &&
        skill.InitialSpawnCount > 0)
    {
        model.SkillInitialRemaining = skill.InitialSpawnCount;
        model.SkillInitialFireTimer = 0;
        _initialBurstArmed.insert(id);
    }
    const bool bursting = model.SkillInitialRemaining >= 1;
    if (!bursting)
    {
        // The tutorial check comes first because such a carrier has no periodic group and would
        // leave at the next test. Returning here also leaves the cooldown bar as it was.
        if (TryTutorialAutoKill(carrier) || skill.PeriodicSpawnCount < 1 || skill.PeriodicSpawnInterval <= 0)
            return;
        model.SkillCooldownTimer -= deltaTime;
        if (model.SkillCooldownTimer <= 0)
        {
            for (std::int32_t i = 0; i < skill.PeriodicSpawnCount; ++i)
                SpawnInterceptor(carrier, i, skill.PeriodicSpawnCount);
            // Restarts from the full interval and drops the overshoot: with an interval of 5, a
            // timer at -0.2 goes back to 5, not 4.8.
            model.SkillCooldownTimer = skill.PeriodicSpawnInterval;
        }
    }
    else
    {
        model.SkillInitialFireTimer -= deltaTime;
        if (model.SkillInitialFireTimer <= 0)
        {
            const auto total = std::max(1, skill.InitialSpawnCount);
            // The index counts up as the remaining count falls: for a total of 3, remaining 3, 2,
            // 1 gives index 0, 1, 2. The clamp keeps it within the burst if the two counts ever
            // disagree.
            SpawnInterceptor(carrier, std::clamp(total - model.SkillInitialRemaining, 0, total - 1), total);
            model.SkillInitialFireTimer = skill.InitialSpawnInterval;
            // Lowered after the launch, so a despawn handled during the spawn still finds the
            // burst unfinished and spares a tutorial carrier.
            model.SkillInitialRemaining -= 1;
        }
    }
    if (!skill.ShowCooldownBar)
        return;
    // The bar stays full during a burst and empties towards the next group: 2 seconds left of 8
    // shows 0.25. Testing the interval here also keeps the division below from meeting zero.
    const bool full = model.SkillInitialRemaining >= 1 || skill.PeriodicSpawnInterval <= 0;
    carrier->SetSkillCooldownDisplay(
        full ? 1.0f : std::clamp(model.SkillCooldownTimer / skill.PeriodicSpawnInterval, 0.0f, 1.0f));
}

// Expects the enemy's model to be still attached, since the skill type and the parent id are read
// from it.
void CarrierBossService::OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy || !enemy->Model())
        return;
    const auto& model = *enemy->Model();
    if (IsCarrier(model))
    {
        const auto id = enemy->InstanceId();
        _initialBurstArmed.erase(id);
        _tutorialProtected.erase(id);
        _tutorialSpawnBoostRemaining.erase(id);
        KillChildrenOf(id);
        return;
    }
    if (model.ParentInstanceId <= 0)
        return;
    const auto parent = _enemySpawnerService.TryGetEnemy(model.ParentInstanceId);
    if (!parent || !parent->Model() || !parent->IsAlive())
        return;
    auto& parentModel = *parent->Model();
    // The despawning enemy may still be listed as alive, so it is left out of the search for other
    // children. A carrier that is protected, or still has interceptors to launch, is spared here.
    if (!IsTutorialCarrier(parentModel) || _tutorialProtected.contains(parent->InstanceId()) ||
        parentModel.SkillInitialRemaining >= 1 || HasLivingChild(parent->InstanceId(), enemy->InstanceId()))
        return;
    _commandService.ExecuteCommand(
        DamageEnemyCommand{.Target = parent->Model(), .Damage = parentModel.CurrentHp.Value()});
}

void CarrierBossService::Dispose()
{
    if (_subscribed && _messageBroker)
        _messageBroker->Unsubscribe<UnitSummonedMessage>(this);
    _subscribed = false;
    _tutorialProtected.clear();
    _tutorialSpawnBoostRemaining.clear();
}

void CarrierBossService::OnUnitSummoned(const UnitSummonedMessage& message)
{
    // One summon frees every carrier protected at that moment. A carrier spawned later is
    // protected again until the next summon.
    if (message.IsSummoned)
        _tutorialProtected.clear();
}

void CarrierBossService::SpawnInterceptor(const Engine::Handle<EnemyFacade>& carrier, std::int32_t indexInBurst,
                                          std::int32_t totalInBurst)
{
    // A reference into the carrier's model, so all reads of it come before SpawnEnemy, which may
    // recycle the carrier.
    const auto& skill = carrier->Model()->SkillConfig;
    if (skill.SpawnEnemyId < 1)
        return;
    const auto row = _configsProvider.TryGetConfig<EnemyConfig>(skill.SpawnEnemyId);
    if (!row)
        return;
    auto data = EnemyConfigExtensions::ToScaledData(*row);
    // Read at launch, so a wounded carrier sends weaker interceptors: 200 HP at a ratio of 0.25
    // gives 50, and any positive ratio gives at least 1. With no ratio the row's own HP stays.
    const auto carrierHp = carrier->Model()->CurrentHp.Value();
    // In single precision, as the ratio comes: seven tenths of 10 is 7, where the double product of the
    // float 0.7 lies just under it and would truncate to 6.
    if (skill.SpawnHpRatio > 0 && carrierHp > 0)
        data.Hp =
            std::max<std::int64_t>(1, Engine::ToInt64Saturating(static_cast<float>(carrierHp) * skill.SpawnHpRatio));
    // This link is what HasLivingChild, KillChildrenOf and OnEnemyDespawned go by, so it has to be
    // in the data before the spawn.
    data.ParentInstanceId = carrier->InstanceId();
    carrier->PlayAttackAnimation();
    const auto interceptor = _enemySpawnerService.SpawnEnemy(data, carrier->Position(), false);
    // The spawn may have sent the carrier back to its pool.
    if (carrier)
        carrier->PlayIdleAnimation();
    if (!interceptor || !interceptor->Model())
        return;
    auto& model = *interceptor->Model();
    InterceptorBehavior::OnSpawn(model,
                                 InterceptorBehavior::CarrierEjectDirection(indexInBurst, totalInBurst, {-1.0f, 0.0f}));
    InterceptorBehavior::InitializeRuntimeVariety(model);
    if (carrier && carrier->SpriteRenderer() && interceptor->SpriteRenderer())
        interceptor->SpriteRenderer()->SetSortingOrder(carrier->SpriteRenderer()->SortingOrder() - 1);
}

bool CarrierBossService::TryTutorialAutoKill(const Engine::Handle<EnemyFacade>& carrier)
{
    auto& model = *carrier->Model();
    const auto id = carrier->InstanceId();
    // Covers a carrier whose last interceptor fell while it was still protected: OnEnemyDespawned
    // spared it then, and the first tick after a summon finishes it here. The armed mark keeps a
    // carrier still flying in, which has no children yet, from being killed.
    if (!IsTutorialCarrier(model) || !_initialBurstArmed.contains(id) || _tutorialProtected.contains(id) ||
        HasLivingChild(id, 0))
        return false;
    _commandService.ExecuteCommand(DamageEnemyCommand{.Target = carrier->Model(), .Damage = model.CurrentHp.Value()});
    return true;
}

bool CarrierBossService::HasLivingChild(std::int32_t parentId, std::int32_t exceptInstanceId) const
{
    const auto& enemies = _enemySpawnerService.ActiveEnemies();
    return std::ranges::any_of(enemies, [parentId, exceptInstanceId](const Engine::Handle<EnemyFacade>& enemy) {
        return enemy && enemy->IsAlive() && enemy->Model() && enemy->InstanceId() != exceptInstanceId &&
               enemy->Model()->ParentInstanceId == parentId;
    });
}

void CarrierBossService::KillChildrenOf(std::int32_t parentId)
{
    // Zero or less means no parent, so searching for such an id would match enemies that have
    // none.
    if (parentId < 1)
        return;
    // Children are gathered first, so that none is changed while the active list is being walked.
    for (const auto& enemy : _enemySpawnerService.ActiveEnemies())
        if (enemy && enemy->IsAlive() && enemy->Model() && enemy->Model()->ParentInstanceId == parentId)
            _cascadeBuffer.push_back(enemy);
    // Straight to dead, without the damage command: no messages, no rewards.
    for (const auto& child : _cascadeBuffer)
    {
        child->Model()->CurrentHp.SetValue(0);
        child->Model()->IsAlive.SetValue(false);
    }
    _cascadeBuffer.clear();
}

} // namespace Quellmark
