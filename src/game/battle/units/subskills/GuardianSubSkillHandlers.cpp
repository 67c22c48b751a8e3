/*
 * Grants the bunker shields and the guardian's battle form, and reacts when a shield absorbs a
 * hit. Two handlers answer the main skill cast with a chance that depends on the unit's level; two
 * binders listen for BunkerShieldAbsorbedMessage from construction until Dispose. One binder
 * pushes back enemies around the player's position, the other starts the battle form through the
 * handler's ApplyBattleForm. IntParam1 of the battle form row decides whether the form comes from
 * a cast or from the breaking shield, and the permanent form trait overrides that choice for
 * casts.
 */
#include "game/battle/units/subskills/GuardianSubSkillHandlers.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/IUnitSubSkillContext.h"
#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"

#include <string>
#include <utility>

namespace Quellmark {

using SubSkillSupport::Required;
using Tavrik::Services::RngServiceExtensions;

GuardianShieldGrantHandler::GuardianShieldGrantHandler(Tavrik::Services::IRngService* rngService,
                                                       IUnitService* unitService,
                                                       const IUnitCollectionService* unitCollectionService,
                                                       const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                                       const IUnitSubSkillStatsResolver* statsResolver)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
    , _unitCollectionService(Required(unitCollectionService, "unitCollectionService"))
    , _configsProvider(Required(configsProvider, "configsProvider"))
    , _statsResolver(statsResolver)
{}

std::int32_t GuardianShieldGrantHandler::SubSkillId() const
{
    return UnitSubSkillIds::GuardianLv3ShieldGrant;
}

bool GuardianShieldGrantHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    const auto level = _unitCollectionService.GetUnitLevel(ctx.UnitConfigId());
    if (!RngServiceExtensions::CheckChance(_rngService,
                                           SubSkillSupport::LevelChance(config.Probability, config.FloatParam1, level)))
        return false;
    std::int32_t layers = config.IntParam1;
    if (ctx.UnitStats().HasSubSkill(UnitSubSkillIds::GuardianLv9ShieldStack))
    {
        // With the stack sub-skill the layers of its row replace those of this one; they are not
        // added together. The fallback stands only when that row cannot be found.
        layers = FallbackStackLayers;
        if (const auto stack =
                SubSkillSupport::LookupRow(_statsResolver, _configsProvider, UnitSubSkillIds::GuardianLv9ShieldStack))
            layers = stack->IntParam1;
    }
    // A count of 0 or less still grants one layer, so a roll that succeeded is not wasted on an
    // unset parameter.
    _unitService.GrantBunkerShield(layers < 2 ? 1 : layers);
    return true;
}

GuardianBattleFormHandler::GuardianBattleFormHandler(Tavrik::Services::IRngService* rngService,
                                                     IUnitService* unitService,
                                                     const IUnitCollectionService* unitCollectionService,
                                                     const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                                     Contracts::ITraitEffectService* traitEffectService)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
    , _unitCollectionService(Required(unitCollectionService, "unitCollectionService"))
    , _traitEffectService(traitEffectService)
{
    // Checked like the other dependencies but not stored, as the handler's methods do not read it.
    Required(configsProvider, "configsProvider");
}

std::int32_t GuardianBattleFormHandler::SubSkillId() const
{
    return UnitSubSkillIds::GuardianLv12BattleForm;
}

bool GuardianBattleFormHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    const auto unitId = ctx.UnitConfigId();
    // Having the trait is enough; its value is not looked at. Such a unit skips both the trigger
    // mode and the roll, so each of its casts asks for the form. Without a trait service no unit
    // counts as permanent.
    const bool permanent =
        _traitEffectService &&
        _traitEffectService->TryGetUnitTraitValue(unitId, TraitEffectType::GuardianPermanentBattleForm).has_value();
    if (!permanent)
    {
        // In this mode GuardianBattleFormShieldBinder starts the form when the last shield goes,
        // so a cast must not roll for it as well.
        if (config.IntParam1 == ShieldBreakTriggerMode)
            return false;
        const auto level = _unitCollectionService.GetUnitLevel(unitId);
        if (!RngServiceExtensions::CheckChance(
                _rngService, SubSkillSupport::LevelChance(config.Probability, config.FloatParam1, level)))
            return false;
    }
    // The result is not used: the cast counts as a trigger even if the unit service did not start
    // a form. Passing false asks it to leave a running form as it is.
    ApplyBattleForm(unitId, config, false);
    return true;
}

// Shared by the cast and the shield binder, which differ in refreshIfActive. DamageMultiplier,
// Radius and FloatParam2 of the row are each a bonus per unit level here, scaled by
// PercentToMultiplier and added to 1, so level 0 leaves all three factors at 1. Radius is
// therefore not a distance in this row.
bool GuardianBattleFormHandler::ApplyBattleForm(std::int32_t unitConfigId, const UnitSubSkillConfig& config,
                                                bool refreshIfActive)
{
    const auto level = static_cast<float>(_unitCollectionService.GetUnitLevel(unitConfigId));
    return _unitService.TryStartBattleForm(unitConfigId, config.Duration,
                                           config.DamageMultiplier * level * PercentToMultiplier + 1,
                                           config.Radius * level * PercentToMultiplier + 1,
                                           config.FloatParam2 * level * PercentToMultiplier + 1, refreshIfActive);
}

GuardianShieldKnockbackBinder::GuardianShieldKnockbackBinder(
    Tavrik::Services::IMessageBrokerService* messageBroker, const IUnitService* unitService,
    Contracts::IDebuffService* debuffService, const IEnemySpawnerService* enemySpawnerService,
    const BoardBounds* boardBounds, const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
    Contracts::IVfxService* vfxService, const IUnitSubSkillStatsResolver* statsResolver)
    : _messageBroker(Required(messageBroker, "messageBroker"))
    , _unitService(Required(unitService, "unitService"))
    , _debuffService(Required(debuffService, "debuffService"))
    , _enemySpawnerService(Required(enemySpawnerService, "enemySpawnerService"))
    , _boardBounds(Required(boardBounds, "boardBounds"))
    , _configsProvider(Required(configsProvider, "configsProvider"))
    , _vfxService(vfxService)
    , _statsResolver(statsResolver)
{
    // The broker is handed this object's address, so the binder must stay where it is and
    // unsubscribe before it is destroyed.
    _messageBroker.Subscribe<BunkerShieldAbsorbedMessage>({this, &GuardianShieldKnockbackBinder::OnShieldAbsorbed});
    _subscribed = true;
}

GuardianShieldKnockbackBinder::~GuardianShieldKnockbackBinder()
{
    // Unsubscribes if nobody has done so yet, which means the broker has to outlive the binder.
    Dispose();
    _lifetime.End();
}

void GuardianShieldKnockbackBinder::Dispose()
{
    // The flag is cleared in the same step that reads it, so the destructor does not unsubscribe a
    // second time after an explicit Dispose.
    if (std::exchange(_subscribed, false))
        _messageBroker.Unsubscribe<BunkerShieldAbsorbedMessage>(this);
}

// Returns whether a knockback was passed on. A null service, a null target or a dead one gives
// false and changes nothing.
bool GuardianShieldKnockbackBinder::ApplyKnockbackTo(Contracts::IDebuffService* debuffService, EnemyModel* target,
                                                     Engine::Vector2 offset, float distance, float duration)
{
    if (!debuffService || !target || !target->IsAlive.Value())
        return false;
    // An enemy right on the center has no direction away from it, and normalizing an offset close
    // to zero would not give a dependable one, so it is pushed along a fixed direction.
    const auto direction = offset.SqrLength() > MinOffsetSqr ? offset.Normalized() : FallbackKnockbackDirection;
    debuffService->ApplyKnockback(*target, direction, distance, duration);
    return true;
}

void GuardianShieldKnockbackBinder::OnShieldAbsorbed(const BunkerShieldAbsorbedMessage&)
{
    // The unit with this sub-skill need not be the one that granted the shield; it is enough that
    // one is active.
    if (!_unitService.HasActiveUnitWithSubSkill(UnitSubSkillIds::GuardianLv6ShieldKnockback))
        return;
    const auto row =
        SubSkillSupport::LookupRow(_statsResolver, _configsProvider, UnitSubSkillIds::GuardianLv6ShieldKnockback);
    if (!row)
        return;
    const auto center = _boardBounds.PlayerPosition();
    // The effect is optional and is shown even when no enemy is in reach.
    if (_vfxService)
        _vfxService->SpawnEffect(center, KnockbackVfxKey);
    // Squared to compare without a square root: a Radius of 2 reaches offsets with a squared
    // length up to 4, the edge included.
    const float radiusSqr = row->Radius * row->Radius;
    // A copy: a knockback may end an enemy, which changes the live list.
    const auto enemies = _enemySpawnerService.ActiveEnemies();
    for (const auto& enemy : enemies)
    {
        // Tested at each step and not once up front, since a knockback earlier in the loop may
        // have ended an enemy that is still in the copy.
        if (!enemy || !enemy->IsAlive())
            continue;
        const auto offset = enemy->Position() - center;
        if (offset.SqrLength() > radiusSqr)
            continue;
        // FloatParam1 of the row is how far the enemy is pushed and Duration how long that takes.
        ApplyKnockbackTo(&_debuffService, enemy->Model().get(), offset, row->FloatParam1, row->Duration);
    }
}

GuardianBattleFormShieldBinder::GuardianBattleFormShieldBinder(
    Tavrik::Services::IMessageBrokerService* messageBroker, const IUnitService* unitService,
    const Tavrik::DataExtensions::IConfigsProvider* configsProvider, GuardianBattleFormHandler* battleFormHandler,
    const IUnitSubSkillStatsResolver* statsResolver)
    : _messageBroker(Required(messageBroker, "messageBroker"))
    , _unitService(Required(unitService, "unitService"))
    , _configsProvider(Required(configsProvider, "configsProvider"))
    , _battleFormHandler(Required(battleFormHandler, "battleFormHandler"))
    , _statsResolver(statsResolver)
{
    // Both binders subscribe to the same message on their own, so one breaking shield can push
    // enemies away and start the form.
    _messageBroker.Subscribe<BunkerShieldAbsorbedMessage>({this, &GuardianBattleFormShieldBinder::OnShieldAbsorbed});
    _subscribed = true;
}

GuardianBattleFormShieldBinder::~GuardianBattleFormShieldBinder()
{
    Dispose();
    _lifetime.End();
}

void GuardianBattleFormShieldBinder::Dispose()
{
    if (std::exchange(_subscribed, false))
        _messageBroker.Unsubscribe<BunkerShieldAbsorbedMessage>(this);
}

void GuardianBattleFormShieldBinder::OnShieldAbsorbed(const BunkerShieldAbsorbedMessage& message)
{
    // Only the hit that takes the last layer gets through: with two layers the first hit leaves 1
    // and stops here, the second leaves 0.
    if (message.RemainingShields > 0 ||
        !_unitService.HasActiveUnitWithSubSkill(UnitSubSkillIds::GuardianLv12BattleForm))
        return;
    const auto row =
        SubSkillSupport::LookupRow(_statsResolver, _configsProvider, UnitSubSkillIds::GuardianLv12BattleForm);
    // In any other mode the form belongs to the cast, and a broken shield must not start it.
    if (!row || row->IntParam1 != ShieldBreakTriggerMode)
        return;
    // Passing true asks for a running form to be refreshed, unlike on a cast. A cast reports its
    // trigger by its return value; this path has no caller to tell, so it publishes the message
    // itself, and only if the unit service accepted the form. The unit is the fixed
    // GuardianUnitConfigId, whose level also sets the bonuses.
    if (_battleFormHandler.ApplyBattleForm(GuardianUnitConfigId, *row, true))
        _messageBroker.Publish(UnitSubSkillProcMessage{.UnitConfigId = GuardianUnitConfigId,
                                                       .SubSkillId = UnitSubSkillIds::GuardianLv12BattleForm});
}

} // namespace Quellmark
