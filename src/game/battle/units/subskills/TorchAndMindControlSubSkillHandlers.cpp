/*
 * Handlers for three sub-skills: a burning ground zone that is kept alive on ticks, and two chance
 * rolls made on a cast of the main skill. The cast handlers roll first, then work out durations
 * and multipliers, and leave the effect itself to the unit service. The zone handler remembers one
 * zone per unit config id, moves or renews it on ticks, and removes it when a message tells that
 * the unit has left.
 */
#include "game/battle/units/subskills/TorchAndMindControlSubSkillHandlers.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/IGroundZoneService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/IUnitSubSkillContext.h"
#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <algorithm>
#include <utility>

namespace Quellmark {

using SubSkillSupport::Required;
using Tavrik::Services::RngServiceExtensions;

// The trait service may be null, and then the zone is placed at the player. The other three are
// required and are checked before the subscription, so a failed construction leaves no callback
// behind.
BrownBearFireZoneHandler::BrownBearFireZoneHandler(IGroundZoneService* groundZoneService,
                                                   const BoardBounds* boardBounds,
                                                   Tavrik::Services::IMessageBrokerService* messageBroker,
                                                   Contracts::ITraitEffectService* traitEffectService)
    : _groundZoneService(Required(groundZoneService, "groundZoneService"))
    , _boardBounds(Required(boardBounds, "boardBounds"))
    , _messageBroker(Required(messageBroker, "messageBroker"))
    , _traitEffectService(traitEffectService)
{
    _messageBroker.Subscribe<UnitSummonedMessage>({this, &BrownBearFireZoneHandler::OnUnitSummoned});
    _subscribed = true;
}

// The subscription holds a pointer to this object, so it has to be gone before the object is.
BrownBearFireZoneHandler::~BrownBearFireZoneHandler()
{
    Dispose();
    _lifetime.End();
}

void BrownBearFireZoneHandler::Dispose()
{
    // The exchange makes a second call harmless, as when Dispose is called by hand and then again
    // by the destructor.
    if (std::exchange(_subscribed, false))
        _messageBroker.Unsubscribe<UnitSummonedMessage>(this);
    _activeZones.clear();
}

std::int32_t BrownBearFireZoneHandler::SubSkillId() const
{
    return UnitSubSkillIds::BrownBearLv3FireZone;
}

bool BrownBearFireZoneHandler::IsLive(const Engine::Handle<GroundZoneFacade>& zone) const
{
    // A pooled view outlives its zone: only a view still on the service's list is this unit's zone.
    if (!zone)
        return false;
    const auto& live = _groundZoneService.ActiveZones();
    return std::find(live.begin(), live.end(), zone) != live.end();
}

void BrownBearFireZoneHandler::OnTick(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config, float)
{
    const auto unitId = ctx.UnitConfigId();
    // Only the presence of the trait counts; its value is not used.
    const bool attached =
        _traitEffectService &&
        _traitEffectService->TryGetUnitTraitValue(unitId, TraitEffectType::TorchFireZoneAttached).has_value();
    const auto position = attached ? ctx.Position() : _boardBounds.PlayerPosition();

    // A zone that ran out of time went back to its pool; the next one is laid in its place.
    if (const auto found = _activeZones.find(unitId); found != _activeZones.end())
    {
        if (IsLive(found->second))
        {
            // A live zone is only moved. Its damage, radius and burn stay as they were when it was
            // created, so changed stats show in the next zone.
            found->second->SetPosition(position);
            return;
        }
        _activeZones.erase(found);
    }
    const auto& stats = ctx.UnitStats();
    GroundZoneSpawnData data{
        .Position = position,
        .DamagePerTick = DamagePayload::ForUnitAttack(
            static_cast<float>(static_cast<std::int32_t>(stats.BaseDamage * config.DamageMultiplier)),
            ElementType::Fire, 1, unitId, stats.CanDetectStealth, stats.CanAttackAir, false),
        .AreaRadius = config.Radius,
        .TickInterval = config.Period,
        .Duration = config.Duration,
        .ZonePrefabAddressable = FireZonePrefabKey,
        .AreaEffectAddressable = {},
        .EffectDebuffType = DebuffType::Burn,
        .EffectValue = BurnReapplyValue,
        .EffectDuration = BurnReapplyDuration,
        .EffectChance = config.Probability,
    };
    // When no zone is created nothing is stored, so the next tick tries again.
    if (auto zone = _groundZoneService.CreateZone(data))
        _activeZones[unitId] = zone;
}

// Acts only on the message for a unit that leaves. The entry goes at once and does not wait for
// the zone's time to run out.
void BrownBearFireZoneHandler::OnUnitSummoned(const UnitSummonedMessage& message)
{
    if (message.IsSummoned)
        return;
    const auto found = _activeZones.find(message.UnitConfigId);
    if (found == _activeZones.end())
        return;
    // Copied because the erase destroys the map's own handle. Erasing before the despawn also
    // means the map no longer names the zone while the service removes it.
    const auto zone = found->second;
    _activeZones.erase(found);
    _groundZoneService.DespawnZone(zone);
}

// Forgets the handles without despawning the zones. With the map empty, the next tick of a unit
// lays a new zone.
void BrownBearFireZoneHandler::ResetSession()
{
    _activeZones.clear();
}

// The last two collaborators are optional: without the resolver the boost row comes straight from
// the table, and without the weapon state there is no bonus time.
TorchSteampackHandler::TorchSteampackHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                                             const IUnitCollectionService* unitCollectionService,
                                             const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                             const IUnitSubSkillStatsResolver* statsResolver,
                                             const Contracts::IUnitMatchedWeaponState* matchedWeaponState)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
    , _unitCollectionService(Required(unitCollectionService, "unitCollectionService"))
    , _configsProvider(Required(configsProvider, "configsProvider"))
    , _statsResolver(statsResolver)
    , _matchedWeaponState(matchedWeaponState)
{}

std::int32_t TorchSteampackHandler::SubSkillId() const
{
    return UnitSubSkillIds::TorchLv3Steampack;
}

// The chance grows with the unit's collection level: a probability of 2 at level 5 rolls against
// 10, and level 0 gives no chance. True tells the registry that the roll succeeded, which makes it
// announce the sub-skill.
bool TorchSteampackHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    const auto unitId = ctx.UnitConfigId();
    const float chance = config.Probability * static_cast<float>(_unitCollectionService.GetUnitLevel(unitId));
    if (!RngServiceExtensions::CheckChance(_rngService, chance))
        return false;
    float durationFactor = 1;
    float moveMultiplier = 1;
    float damageMultiplier = 1;
    // The boost needs both the unlocked sub-skill and its row. A missing row, or a value of zero
    // or below, leaves a factor of 1, so an unfilled column cannot cancel the effect.
    if (ctx.UnitStats().HasSubSkill(UnitSubSkillIds::TorchLv9SteampackBoost))
        if (const auto boost =
                SubSkillSupport::LookupRow(_statsResolver, _configsProvider, UnitSubSkillIds::TorchLv9SteampackBoost))
        {
            durationFactor = boost->FloatParam1 > 0 ? boost->FloatParam1 : 1;
            moveMultiplier = boost->FloatParam2 > 0 ? boost->FloatParam2 : 1;
            damageMultiplier = boost->DamageMultiplier > 0 ? boost->DamageMultiplier : 1;
        }
    const float bonus = _matchedWeaponState ? _matchedWeaponState->GetBonus(unitId, "SteampackDurationBonusSec") : 0;
    // The bonus seconds are added before the factor and so are stretched too: 5 seconds with a
    // bonus of 1 and a factor of 1.5 last 9 seconds, not 8.5.
    _unitService.TryStartSteampack(unitId, (config.Duration + bonus) * durationFactor, config.FloatParam1,
                                   config.FloatParam2, moveMultiplier, damageMultiplier);
    return true;
}

MindControlProcHandler::MindControlProcHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
{}

std::int32_t MindControlProcHandler::SubSkillId() const
{
    return UnitSubSkillIds::MindControlLv6MindDominate;
}

// The row's probability is used as it stands, without the unit level that the steampack roll
// multiplies in.
bool MindControlProcHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    if (!RngServiceExtensions::CheckChance(_rngService, config.Probability))
        return false;
    const auto& stats = ctx.UnitStats();
    // Duration and speed multiplier fall back separately: a row value of zero or below takes the
    // unit's own stat, so a row may set just one of them.
    _unitService.TryApplyMindControlProc(
        ctx.UnitConfigId(), config.Duration > 0 ? config.Duration : stats.EffectDuration,
        config.FloatParam1 > 0 ? config.FloatParam1 : stats.MindControlAttackSpeedMultiplier);
    return true;
}

} // namespace Quellmark
