/*
 * Keeps the running storms and strikes the enemies inside each one at a fixed period. Every update
 * works out a storm's current scale, gives it to the view and to any strike due, then takes the
 * frame off its remaining life and returns the view to the pool when none is left. A strike deals
 * damage, may grant mana for a kill and may electrocute. Since a strike can end the run,
 * ClearPending is checked after each enemy and again before the list is written.
 */
#include "game/battle/skills/objects/PsionicStormService.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>

namespace Quellmark {

PsionicStormService::PsionicStormService(IPrefabPool<PsionicStormFacade>& pool, ICombatService& combatService,
                                         Contracts::IDebuffService* debuffService,
                                         Contracts::IDamageTextService* damageTextService,
                                         Tavrik::Services::IMessageBrokerService& messageBroker,
                                         Tavrik::Services::IRngService& rngService)
    : ReentrantTickService("PsionicStormService")
    , _pool(pool)
    , _combatService(combatService)
    , _debuffService(debuffService)
    , _damageTextService(damageTextService)
    , _messageBroker(messageBroker)
    , _rngService(rngService)
{}

void PsionicStormService::Spawn(const PsionicStormSpawnData& data)
{
    if (data.Duration <= 0)
        return;
    auto view = _pool.Spawn(PrefabKey, data);
    if (!view)
        return;
    // A timer of 0 makes the first strike fall on the storm's first update rather than one period
    // later.
    _active.push_back({.Facade = std::move(view), .Data = data, .RemainingLife = data.Duration, .TickTimer = 0});
}

void PsionicStormService::Update(float deltaTime)
{
    if (!_active.empty())
        RunUpdate(deltaTime);
}

// Grows linearly with the share of life used up: from scale 1 to a maximum of 2 over 4 seconds,
// with 3 left, progress is 0.25 and the scale 1.25. A storm that starts at or above the maximum
// keeps its size.
float PsionicStormService::CurrentScale(const PsionicStormSpawnData& data, float remainingLife)
{
    const auto start = data.Scale > 0 ? data.Scale : 1.0f;
    if (!data.StormGrowthEnabled || start >= data.StormGrowthMaxScale || data.Duration <= 0)
        return start;
    const auto progress = 1 - std::clamp(remainingLife / data.Duration, 0.0f, 1.0f);
    return start + (data.StormGrowthMaxScale - start) * progress;
}

void PsionicStormService::UpdateInternal(float deltaTime)
{
    // Backwards, so that erasing a finished storm moves only entries already handled.
    for (auto i = _active.size(); i-- > 0;)
    {
        // A copy: a strike may end the run, whose clear empties the list.
        auto storm = _active[i];
        // Taken before this frame's time is subtracted, so the first update uses the starting
        // scale, and the size shown is the size that strikes.
        const auto scale = CurrentScale(storm.Data, storm.RemainingLife);
        if (storm.Facade)
            storm.Facade->SetScale(scale);
        storm.TickTimer -= deltaTime;
        if (storm.Data.Period > 0 && storm.TickTimer <= 0)
        {
            Strike(storm.Data, scale);
            // The list may already be empty here, so writing back to index i would be out of
            // range.
            if (ClearPending())
                return;
            // At most one strike an update, and the overshoot is not carried over: with a period
            // of 0.5, a timer at -0.2 goes back to 0.5, not 0.3.
            storm.TickTimer = storm.Data.Period;
        }
        storm.RemainingLife -= deltaTime;
        if (storm.RemainingLife > 0)
        {
            // Timer and life changed only in the copy, so without this write the storm would never
            // age.
            _active[i] = storm;
            continue;
        }
        _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
        if (storm.Facade)
            _pool.Despawn(storm.Facade);
    }
}

void PsionicStormService::Strike(const PsionicStormSpawnData& data, float scale)
{
    const auto radius = PsionicStormSpawnData::EffectiveRadius(data.Radius, scale);
    // Ends the whole strike, so a storm with damage below 1 doesn't electrocute either.
    if (radius <= 0 || data.Damage < 1)
        return;
    bool electrocuted = false;
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(data.Origin, radius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.CanSeeStealth, data.CanAttackAir);
        if (!enemy)
            continue;
        // The call stands on the left of the "or" so that it runs for every enemy; the other way
        // round, the first electrocution would spare the rest.
        electrocuted = StrikeEnemy(data, enemy) || electrocuted;
        if (ClearPending())
            return;
    }
    // One message for the whole strike, however many enemies were electrocuted; a source id of 0
    // means there is no unit to credit.
    if (electrocuted && data.SourceUnitConfigId != 0)
        _messageBroker.Publish(
            UnitSubSkillProcMessage{.UnitConfigId = data.SourceUnitConfigId, .SubSkillId = ElectrocuteSubSkillId});
}

bool PsionicStormService::StrikeEnemy(const PsionicStormSpawnData& data, const Engine::Handle<EnemyFacade>& enemy)
{
    // Position and model are taken before the damage, because a killing hit may take the enemy's
    // view away while the text and the debuff still need them.
    const auto position = enemy->Position();
    const auto model = enemy->Model();
    const auto payload = DamagePayload::ForUnitAttack(
        static_cast<float>(data.Damage), data.AttackerElement.value_or(ElementType::Thunder), 1.0f,
        data.SourceUnitConfigId, data.CanSeeStealth, data.CanAttackAir, false);
    if (const auto dealt = _combatService.ApplyDirectDamage(model, payload); dealt > 0)
    {
        DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, data.AttackerElement, false,
                                            data.DamageTextColor);
        // Read after the hit, so mana is granted only when the enemy is dead once this damage has
        // landed.
        if (!model->IsAlive.Value() && data.ManaGainPerKill > 0 && data.SourceUnitConfigId != 0)
            _messageBroker.PublishSafe(PsionicStormKillManaMessage{.UnitConfigId = data.SourceUnitConfigId,
                                                                   .ManaAmount = data.ManaGainPerKill});
    }
    // The chance comes last, so no roll is made when the debuff could not be applied anyway.
    if (!data.ApplyElectrocute || data.ElectrocuteDuration <= 0 || !_debuffService ||
        !Tavrik::Services::RngServiceExtensions::CheckChance(_rngService, data.ElectrocuteChance))
        return false;
    _debuffService->ApplyDebuff(*model, DebuffType::Electrocute, data.ElectrocuteDuration,
                                static_cast<float>(data.ElectrocuteDotDamagePerSecond), position);
    return true;
}

void PsionicStormService::ClearAllInternal()
{
    for (auto i = _active.size(); i-- > 0;)
        if (_active[i].Facade)
            _pool.Despawn(_active[i].Facade);
    _active.clear();
}

} // namespace Quellmark
