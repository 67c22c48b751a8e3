/*
 * Keeps the list of summoned units, in the order they came, and runs them from summoning to
 * dismissal. A summons passes the limits and requirements, then SpawnAndRegister makes the record,
 * SpawnUnit gives it a view and a place, and RevealUnit starts what needs a visible unit; both
 * ways out of the list go through DespawnUnit. A unit's place in the list decides its home
 * position, so a dismissal moves the others up. Messages about upgrades and cards have the stats
 * of the units resolved again. Skill behaviours sit in a table by skill type, and services that
 * arrive later are handed on to those that use them.
 */
#include "game/battle/units/UnitService.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/AssaultMovementComponent.h"
#include "game/battle/units/IShadowCloneService.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/battle/units/OrbitMovementComponent.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/behaviours/AssassinSkillBehaviour.h"
#include "game/battle/units/behaviours/DarkPriestBehaviour.h"
#include "game/battle/units/behaviours/KeycatBehaviour.h"
#include "game/battle/units/behaviours/RocketmanBehaviour.h"
#include "game/battle/units/behaviours/ScvMiningBehaviour.h"
#include "game/battle/units/behaviours/SingleStepBehaviours.h"
#include "game/battle/units/behaviours/SnowbeeBehaviour.h"
#include "game/battle/units/behaviours/TorchBurnBehaviour.h"
#include "game/battle/units/behaviours/VoltmanChainLightningBehaviour.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/TutorialActionKeys.h"
#include "game/contracts/battle/IRunModeOverrides.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>

namespace Quellmark {

// The other members read from _deps because the parameter has been moved from by then, so _deps
// has to be initialised ahead of them.
UnitService::UnitService(UnitServiceDependencies dependencies)
    : ReentrantTickService("UnitService")
    , _deps(std::move(dependencies))
    , _unitConfigs(_deps.Configs.GetConfigsList<UnitConfig>())
    , _onscreen(_deps.Camera)
    , _presenter(_deps.MessageBroker, _deps.Vfx)
    , _buffs(_deps.Vfx, _deps.Traits, _deps.Rng)
{
    // Done in the body, when the members exist, because each factory is given a reference to this
    // service.
    BuildSkillBehaviours();
}

void UnitService::BuildSkillBehaviours()
{
    for (const auto& factory : _deps.Behaviours)
        RegisterSkillBehaviour(factory(*this));
    // Taken after the loop, so that the typed pointers name the behaviours that ended up in the
    // table.
    KeepBehavioursForOutsideCalls();
}

// Puts a behaviour in the slot of its own skill type. An empty pointer or a type beyond the table
// is ignored, and a second behaviour of the same type replaces the first.
void UnitService::RegisterSkillBehaviour(std::shared_ptr<IUnitSkillBehaviour> behaviour)
{
    if (!behaviour)
        return;
    const auto slot = static_cast<std::size_t>(behaviour->Type());
    if (slot < _behaviours.size())
        _behaviours[slot] = std::move(behaviour);
}

void UnitService::SetProjectileService(IProjectileService* projectiles)
{
    // Kept for the service itself as well as passed on, since the assassin behaviour is told
    // separately. Like the setters below, it passes over a behaviour that is not there.
    _deps.Projectiles = projectiles;
    if (_assassin)
        _assassin->SetProjectileService(projectiles);
}

void UnitService::SetSkillService(ISkillService* skills)
{
    if (_keycat)
        _keycat->SetSkillService(skills);
}

void UnitService::SetAncientWeaponCombatService(Contracts::IAncientWeaponCombatService* weapons)
{
    if (_keycat)
        _keycat->SetAncientWeaponCombatService(weapons);
}

void UnitService::SetEnemySkillService(IEnemySkillService* enemySkills)
{
    if (_darkPriest)
        _darkPriest->SetEnemySkillService(enemySkills);
}

void UnitService::SetVoidSpawnService(IVoidSpawnService* voidSpawns)
{
    if (_darkPriest)
        _darkPriest->SetVoidSpawnService(voidSpawns);
}

void UnitService::SetSkillObjectServices(IRocketMissileService* rockets, IPsionicStormService* storms,
                                         ISnowballProjectileService* snowballs)
{
    if (_rocketman)
        _rocketman->SetRocketMissileService(rockets);
    if (_voltman)
        _voltman->SetPsionicStormService(storms);
    if (_snowbee)
        _snowbee->SetSnowballService(snowballs);
}

void UnitService::SetSkillElementRankTracker(ISkillElementRankTracker* tracker)
{
    if (_keycat)
        _keycat->SetElementRankTracker(tracker);
}

void UnitService::SetSubSkillServices(ISubSkillRegistry* subSkills, const IUnitSubSkillStatsResolver* subSkillStats,
                                      IShadowCloneService* shadowClones)
{
    // Stored here first; the assassin behaviour alone is told about the clones.
    _deps.SubSkills = subSkills;
    _deps.SubSkillStats = subSkillStats;
    _deps.ShadowClones = shadowClones;
    if (_assassin)
        _assassin->SetShadowCloneService(shadowClones);
}

// Keeps typed pointers to the behaviours that the service calls outside the common interface. The
// cast gives an empty pointer for an empty slot or another class, which is why their users test
// them first.
void UnitService::KeepBehavioursForOutsideCalls()
{
    auto at = [this](UnitSkillType type) { return _behaviours[static_cast<std::size_t>(type)]; };
    _guardian = std::dynamic_pointer_cast<GuardianShieldBehaviour>(at(UnitSkillType::BunkerShield));
    _assassin = std::dynamic_pointer_cast<AssassinSkillBehaviour>(at(UnitSkillType::DamageAuraWithManaGain));
    _torch = std::dynamic_pointer_cast<TorchBurnBehaviour>(at(UnitSkillType::BurnDamageAndReapply));
    _miner = std::dynamic_pointer_cast<ScvMiningBehaviour>(at(UnitSkillType::CoinMining));
    _keycat = std::dynamic_pointer_cast<KeycatBehaviour>(at(UnitSkillType::SixthTierSkillCopy));
    _darkPriest = std::dynamic_pointer_cast<DarkPriestBehaviour>(at(UnitSkillType::MindControl));
    _rocketman = std::dynamic_pointer_cast<RocketmanBehaviour>(at(UnitSkillType::HighestHpRocketStrike));
    _voltman = std::dynamic_pointer_cast<VoltmanChainLightningBehaviour>(at(UnitSkillType::ChainLightningOrbs));
    _snowbee = std::dynamic_pointer_cast<SnowbeeBehaviour>(at(UnitSkillType::SnowballRollingProjectile));
}

UnitService::~UnitService() = default;

// Of several copies of a unit, the one summoned first is found, so the queries by id below speak
// for that copy. The pointer is borrowed from the list and must not be kept past the unit's
// dismissal.
ActiveUnit* UnitService::FindUnit(std::int32_t unitConfigId) const
{
    for (const auto& unit : _units)
        if (unit->ConfigId == unitConfigId)
            return unit.get();
    return nullptr;
}

std::int32_t UnitService::CopiesOnBoard(std::int32_t unitConfigId) const
{
    return static_cast<std::int32_t>(
        std::ranges::count_if(_units, [&](const UnitPtr& unit) { return unit->ConfigId == unitConfigId; }));
}

bool UnitService::IsActive(std::int32_t unitConfigId) const
{
    return FindUnit(unitConfigId) != nullptr;
}

bool UnitService::HasUnitTrait(std::int32_t unitConfigId, TraitEffectType trait) const
{
    return _deps.Traits && _deps.Traits->TryGetUnitTraitValue(unitConfigId, trait).has_value();
}

std::int32_t UnitService::GetMaxSummonCount(std::int32_t unitConfigId) const
{
    if (!_deps.Traits)
        return 1;
    const auto extra = _deps.Traits->TryGetUnitTraitValue(unitConfigId, TraitEffectType::ScvExtraSummon);
    // The trait's value counts on top of the one normal copy: 2 allows three. A value below 1, or
    // no trait, leaves it at one.
    return extra && *extra >= 1 ? 1 + *extra : 1;
}

std::int32_t UnitService::MaxSummonUnitTypeCount() const
{
    const auto player = _deps.Configs.TryGetConfig<PlayerConfig>();
    // Without a player row the answer is 0, which IsTypeLimitReached takes as no limit.
    return player ? player->MaxSummonUnitTypeCount : 0;
}

bool UnitService::IsAtSummonLimit(std::int32_t unitConfigId) const
{
    return CopiesOnBoard(unitConfigId) >= GetMaxSummonCount(unitConfigId);
}

bool UnitService::IsTypeLimitReached(std::int32_t unitConfigId) const
{
    const auto limit = MaxSummonUnitTypeCount();
    // Another copy of a unit already on the board adds no new type, so it passes even when the
    // limit is reached.
    if (limit < 1 || IsActive(unitConfigId))
        return false;
    // Copies count once: with a limit of 2 and units 5, 5 and 7 on the board there are two types,
    // so unit 9 is refused.
    std::vector<std::int32_t> distinct;
    for (const auto& unit : _units)
        if (std::ranges::find(distinct, unit->ConfigId) == distinct.end())
            distinct.push_back(unit->ConfigId);
    return static_cast<std::int32_t>(distinct.size()) >= limit;
}

bool UnitService::CanSummon(std::int32_t unitConfigId)
{
    const auto config = _deps.Configs.GetConfig<UnitConfig>(unitConfigId);
    // The run's rule comes first, so even the free summon trait does not get a skill-copying unit
    // past it.
    if (config.SkillType == UnitSkillType::SixthTierSkillCopy && !Contracts::CurrentRunRules().SkillCopyUnitSummonable)
        return false;
    if (HasUnitTrait(unitConfigId, TraitEffectType::TwilightPriestFreeSummon))
        return true;
    // Without the free summon, each required skill must be in the inventory at least as often as
    // the unit asks.
    const auto& inventory = _deps.Session.SkillInventory();
    return UnitRequirements::CheckAllRequirementsMet(
        config, [&](SkillId skill, std::int32_t count) { return inventory.GetSlot(skill).Count >= count; });
}

// Tries the checks from the strictest to the mildest. A refusal by the tutorial or by the copy
// limit is silent; the type limit and unmet requirements are told to the player in a toast.
void UnitService::Summon(std::int32_t unitConfigId)
{
    // Asked before anything else, so that an action the tutorial holds back changes nothing and
    // shows nothing.
    if (_deps.TutorialGuard &&
        !_deps.TutorialGuard->TryEnterAction(Contracts::TutorialActionKeys::UnitSummon(unitConfigId)))
        return;
    if (IsAtSummonLimit(unitConfigId))
        return;
    if (IsTypeLimitReached(unitConfigId))
    {
        ShowToast(SummonTypeLimitToastKey);
        return;
    }
    if (CanSummon(unitConfigId))
    {
        SpawnUpToMaximum(_deps.Configs.GetConfig<UnitConfig>(unitConfigId));
        return;
    }
    // The unit that a running tutorial calls for may come without its requirements, though it has
    // passed both limits above by now.
    if (_deps.TutorialGuard && _deps.TutorialGuard->IsRunning() &&
        _deps.TutorialGuard->ForcedSummonUnitId() == unitConfigId)
    {
        ForceSummon(unitConfigId);
        return;
    }
    ShowToast(SummonConditionToastKey);
}

// Skips the tutorial's permission, the type limit and the requirements; the limit of copies still
// holds.
void UnitService::ForceSummon(std::int32_t unitConfigId)
{
    if (IsAtSummonLimit(unitConfigId))
        return;
    SpawnUpToMaximum(_deps.Configs.GetConfig<UnitConfig>(unitConfigId));
}

void UnitService::ShowToast(std::string_view key)
{
    _deps.Toasts.Show(_deps.Localization.Get(key), SummonToastSeconds);
}

void UnitService::SpawnUpToMaximum(const UnitConfig& config)
{
    // One summons fills the unit up to its maximum: with three allowed and one on the board, two
    // are spawned. It is worked out before the loop, as each spawn raises the number on the board.
    const auto missing = GetMaxSummonCount(config.Id) - CopiesOnBoard(config.Id);
    for (std::int32_t i = 0; i < missing; ++i)
        SpawnAndRegister(config);
}

EffectiveUnitStats UnitService::ResolveStats(const ActiveUnit& unit) const
{
    // The resolver is asked by id alone. The unit's own row, with its overrides, gives the stats
    // when there is no resolver.
    if (_deps.StatsResolver)
        return _deps.StatsResolver->Resolve(unit.ConfigId);
    return EffectiveUnitStats::FromConfigDefaults(unit.Config, nullptr);
}

// The order matters: the row is settled before the colour and stats that are read from it, and the
// unit joins the list before SpawnUnit, which takes its slot from the list's size.
void UnitService::SpawnAndRegister(const UnitConfig& row)
{
    auto unit = std::make_shared<ActiveUnit>();
    unit->ConfigId = row.Id;
    // The unit keeps its own copy of the row, so an override touches this unit and not the shared
    // table.
    unit->Config = _deps.RowOverrides ? _deps.RowOverrides->Apply(row) : row;
    unit->DamageTextColor = Engine::Color::TryParse(unit->Config.DamageTextColorHex);
    unit->Stats = ResolveStats(*unit);
    unit->CurrentMana = 0;
    unit->ManaLockRemaining = 0;
    // A multiplier, so its neutral value is 1 and not 0.
    unit->BunkerEmpowerMul = 1;
    _units.push_back(unit);
    SpawnUnit(*unit);
    // With the presenter off there is nothing to wait for, and the unit is revealed at once.
    if (_presenter.Enabled())
        _presenter.Begin(*unit);
    else
        RevealUnit(*unit);
    // Sent last, so that a hearer who asks for the unit finds it listed and with its stats.
    if (_deps.MessageBroker)
        _deps.MessageBroker->PublishSafe(UnitSummonedMessage{.UnitConfigId = unit->ConfigId, .IsSummoned = true});
}

// Slots count from 1. The offset row of the slot is added to the player's position; assault units,
// and slots without a row, start 1.5 below it, so a player at (0, -3) gives (0, -4.5).
Engine::Vector3 UnitService::ComputeHomePosition(std::int32_t slot, DeployType deployType) const
{
    const auto bunker = _deps.Board.PlayerPosition();
    if (deployType != DeployType::Assault)
        if (auto offset = _deps.Configs.TryGetConfig<UnitSpawnOffsetConfig>(slot))
            return {bunker.X + offset->OffsetX, bunker.Y + offset->OffsetY, 0};
    return {bunker.X, bunker.Y - 1.5f, 0};
}

void UnitService::SpawnUnit(ActiveUnit& unit)
{
    const auto& address = unit.Config.PrefabAddressable;
    // Without a prefab the unit stays on the list with no view, which is why other methods test
    // Facade before they use it.
    if (address.empty())
        return;
    // The unit has just been appended, so the size is its own place counted from 1: the third unit
    // gets slot 3, the same number ReplaceUnits gives it.
    const auto slot = static_cast<std::int32_t>(_units.size());
    unit.HomePos = ComputeHomePosition(slot, unit.Config.DeployType);
    unit.Facade = _deps.UnitPool.Spawn(address, unit.HomePos);
    // Noted on the view so that a copy of it can be made from the same prefab.
    unit.Facade->SetReplayPrefabKey(address);
    auto* movement = unit.Facade->Movement();
    // The kind of movement on the prefab decides what is set up here; a view with neither kind, or
    // with none, is left as it is.
    if (auto* assault = dynamic_cast<AssaultMovementComponent*>(movement))
    {
        const auto type = unit.Config.SkillType;
        // The row's targeting mode counts only for skills that support modes. For the rest it is
        // treated as None, and the default case below chooses by skill type.
        const auto mode = SupportsTargetingModes(type) ? unit.Config.TargetingMode : UnitTargetingMode::None;
        switch (mode)
        {
        case UnitTargetingMode::BunkerNearest: assault->TargetStrategy = AssaultTargetStrategy::BunkerNearest; break;
        // Both dense modes lead to the same movement target.
        case UnitTargetingMode::Densest:
        case UnitTargetingMode::DensestCenter: assault->TargetStrategy = AssaultTargetStrategy::Densest; break;
        case UnitTargetingMode::HighestMaxHp: assault->TargetStrategy = AssaultTargetStrategy::HighestMaxHp; break;
        // The skill that takes a share of the current health goes for the enemy with the highest
        // maximum health, and the remaining ones for the nearest.
        default:
            assault->TargetStrategy = type == UnitSkillType::PercentCurrentHpHighestHp
                                          ? AssaultTargetStrategy::HighestMaxHp
                                          : AssaultTargetStrategy::Nearest;
        }
        assault->BunkerPosition = _deps.Board.PlayerPosition();
        assault->CanDetectStealth = unit.Stats.CanDetectStealth;
        assault->CanAttackAir = unit.Stats.CanAttackAir;
        assault->RetreatWhileSkillCharging = UsesZidavaDashStrike(unit);
        // Units with the burn skill are also steered away from the enemy they attacked last.
        if (type == UnitSkillType::BurnDamageAndReapply)
        {
            assault->SetApproachRatio(0.7f);
            assault->AvoidLastAttackedTarget = true;
            assault->SidestepFromVerticalAngle = true;
        }
    }
    else if (auto* orbit = dynamic_cast<OrbitMovementComponent*>(movement))
    {
        orbit->SetBunkerCenter(_deps.Board.PlayerPosition());
        orbit->SetCanDetectStealth(unit.Stats.CanDetectStealth);
        orbit->SetCanAttackAir(unit.Stats.CanAttackAir);
    }
}

// Holds what must wait until the unit can be seen: mining, and the registration of its shadow
// clone. The clone depends on the stats at this moment; a sub-skill that cards bring later is
// picked up in OnArkTempCardsChanged.
void UnitService::RevealUnit(ActiveUnit& unit)
{
    _presenter.ShowUnit(unit);
    if (_miner && unit.Config.SkillType == UnitSkillType::CoinMining)
        _miner->BeginMining(unit);
    if (_deps.ShadowClones && unit.Facade && unit.Stats.HasSubSkill(UnitSubSkillIds::AssassinLv12ShadowClone))
        _deps.ShadowClones->RegisterClone(unit.Facade);
}

// Ends what the unit has running and returns its view to the pool. It leaves the list alone, so
// the caller has to take the unit out.
void UnitService::DespawnUnit(ActiveUnit& unit)
{
    unit.IsSpawnPresenting = false;
    unit.SpawnPresentRemaining = 0;
    unit.SpawnVfxFired = false;
    // The mining behaviour clears its own state when there is one; otherwise the effect and the
    // fields are cleared by hand, so that no mining effect is left on the board.
    if (_miner)
        _miner->ClearMiningState(unit);
    else
    {
        if (unit.MiningVfxHandle)
            unit.MiningVfxHandle->Despawn();
        unit.MiningVfxHandle.reset();
        unit.IsMining = false;
        unit.MiningGasAmount = 0;
    }
    // The buffs and the tap-dance effect end while the unit still has its view, as the handle is
    // emptied further down.
    _buffs.ClearBerserkState(&unit);
    _buffs.ClearSteampackState(&unit);
    _buffs.ClearBattleFormState(&unit);
    _buffs.ClearExhaustState(&unit);
    if (unit.TapDancerVfxHandle)
        unit.TapDancerVfxHandle->Despawn();
    unit.TapDancerVfxHandle.reset();
    if (unit.Facade)
    {
        // Must come before the despawn and before the handle is emptied, because the clone is
        // found by this view.
        if (_deps.ShadowClones)
            _deps.ShadowClones->UnregisterClone(unit.Facade);
        _deps.UnitPool.Despawn(unit.Facade);
        unit.Facade = {};
    }
    // The record is shared and may outlive its place in the list, so it is left neutral for
    // whoever still holds it: amounts and timers at 0, multipliers at 1.
    unit.CurrentMana = 0;
    unit.ManaLockRemaining = 0;
    unit.MovementLockRemaining = 0;
    unit.AttackAnimRemaining = 0;
    unit.BunkerEmpowerMul = 1;
    unit.TapDancerMoveSpeedMul = 1;
    unit.TapDancerManaRecoveryMul = 1;
    unit.BurnTickAttack.reset();
    unit.PermanentStacks = 0;
}

// Removes one copy, the one summoned first: of three copies, two stay. The message goes out all
// the same, so it does not mean that the last copy is gone.
void UnitService::Dismiss(std::int32_t unitConfigId)
{
    auto found = std::ranges::find_if(_units, [&](const UnitPtr& unit) { return unit->ConfigId == unitConfigId; });
    if (found == _units.end())
        return;
    // This copy of the pointer keeps the record alive once the list has let go of it.
    const UnitPtr unit = *found;
    DespawnUnit(*unit);
    _units.erase(found);
    // Erasing moves the later units one slot forward: with the second of three gone, the third
    // takes over the second home position.
    ReplaceUnits();
    if (_deps.MessageBroker)
        _deps.MessageBroker->PublishSafe(UnitSummonedMessage{.UnitConfigId = unitConfigId, .IsSummoned = false});
}

void UnitService::ReplaceUnits()
{
    for (std::size_t i = 0; i < _units.size(); ++i)
    {
        auto& unit = *_units[i];
        // The list index counts from 0 and the slots from 1.
        unit.HomePos = ComputeHomePosition(static_cast<std::int32_t>(i + 1), unit.Config.DeployType);
        if (unit.Facade)
        {
            // Where a movement steers the view, it has to be told the new home itself; a view
            // without one is simply put there.
            if (auto* movement = unit.Facade->Movement())
                movement->ResetTo(unit.HomePos);
            else
                unit.Facade->Owner().Transform().SetPosition(unit.HomePos);
        }
    }
}

void UnitService::DismissAll()
{
    RequestClearAll();
}

void UnitService::Cleanup()
{
    RequestClearAll();
}

// Takes the units from the back and places none of them anew, since none stays behind.
void UnitService::ClearAllInternal()
{
    // Fans still winding up belong to the run that is ending.
    if (_assassin)
        _assassin->CancelPendingVolleys();
    // Each unit leaves the list before its dismissal is heard, as a single dismissal does: a hearer
    // still finds the units not yet gone, and after the last one an empty board, so that nothing the
    // units lent (the element and unit upgrades' bonus levels) outlives the run.
    while (!_units.empty())
    {
        // Held before pop_back, which could otherwise destroy the record that DespawnUnit and the
        // message still need.
        const UnitPtr unit = _units.back();
        _units.pop_back();
        DespawnUnit(*unit);
        if (_deps.MessageBroker)
            _deps.MessageBroker->PublishSafe(UnitSummonedMessage{.UnitConfigId = unit->ConfigId, .IsSummoned = false});
    }
}

void UnitService::StartService()
{
    _isRunning = true;
    // Read at the start of the run; without a relic service the chance is 0.
    _relicManaChance = _deps.Relics ? _deps.Relics->GetEffectValue(ManaRecoveryRelicId) : 0;
    _relicManaTimer = 0;
    SubscribeMessages();
    // StopService has to name the same object and method to end this observation.
    _deps.Session.Player().ShieldCount.Observe({this, &UnitService::OnShieldCountChanged});
}

// Stops listening before the units are asked to go, so that messages set off by their dismissal no
// longer reach this service.
void UnitService::StopService()
{
    _isRunning = false;
    UnsubscribeMessages();
    _deps.Session.Player().ShieldCount.StopObserving({this, &UnitService::OnShieldCountChanged});
    // The shield effect is held by the guardian behaviour and not by a unit's record, so
    // DespawnUnit would not remove it.
    if (_guardian)
        _guardian->DespawnShieldHandle();
    RequestClearAll();
}

void UnitService::OnShieldCountChanged(const std::int32_t& previous, const std::int32_t& next)
{
    if (_guardian)
        _guardian->OnShieldCountChanged(previous, next);
}

// Each subscription here needs its counterpart in UnsubscribeMessages, or the broker would go on
// calling this object after the service has stopped.
void UnitService::SubscribeMessages()
{
    auto* broker = _deps.MessageBroker;
    if (!broker)
        return;
    broker->Subscribe<UnitUpgradeChangedMessage>({this, &UnitService::OnUnitUpgradeChanged});
    broker->Subscribe<UnitLevelUpMessage>({this, &UnitService::OnUnitLevelUp});
    broker->Subscribe<SkillLevelUpMessage>({this, &UnitService::OnSkillLevelUp});
    broker->Subscribe<SkillUnlockedMessage>({this, &UnitService::OnSkillUnlocked});
    broker->Subscribe<ArkTempCardsChangedMessage>({this, &UnitService::OnArkTempCardsChanged});
    broker->Subscribe<HordeUpgradePurchasedMessage>({this, &UnitService::OnHordeUpgradePurchased});
    broker->Subscribe<UnitMatchedWeaponActiveChangedMessage>({this, &UnitService::OnMatchedWeaponActiveChanged});
    broker->Subscribe<PsionicStormKillManaMessage>({this, &UnitService::OnPsionicStormKillMana});
}

void UnitService::UnsubscribeMessages()
{
    auto* broker = _deps.MessageBroker;
    if (!broker)
        return;
    broker->Unsubscribe<UnitUpgradeChangedMessage>(this);
    broker->Unsubscribe<UnitLevelUpMessage>(this);
    broker->Unsubscribe<SkillLevelUpMessage>(this);
    broker->Unsubscribe<SkillUnlockedMessage>(this);
    broker->Unsubscribe<ArkTempCardsChangedMessage>(this);
    broker->Unsubscribe<HordeUpgradePurchasedMessage>(this);
    broker->Unsubscribe<UnitMatchedWeaponActiveChangedMessage>(this);
    broker->Unsubscribe<PsionicStormKillManaMessage>(this);
}

void UnitService::RefreshStats()
{
    // Goes by index and holds each unit by a pointer of its own, so the loop does not rest on
    // iterators should the list change while stats are resolved.
    for (std::size_t i = 0; i < _units.size(); ++i)
    {
        const UnitPtr unit = _units[i];
        // Replaces the stats and leaves the current mana as it is, so the mana can lie above a
        // lowered maximum for a while; GetManaRatio clamps for that.
        unit->Stats = ResolveStats(*unit);
    }
}

// The common answer to the upgrade, level and weapon messages. What a message says is not looked
// at: the stats of the whole board are resolved again, as one change can touch several units.
void UnitService::OnStatSourceChanged()
{
    RefreshStats();
}
void UnitService::OnUnitUpgradeChanged(const UnitUpgradeChangedMessage&)
{
    OnStatSourceChanged();
}
void UnitService::OnUnitLevelUp(const UnitLevelUpMessage&)
{
    OnStatSourceChanged();
}
void UnitService::OnSkillLevelUp(const SkillLevelUpMessage&)
{
    OnStatSourceChanged();
}
void UnitService::OnSkillUnlocked(const SkillUnlockedMessage&)
{
    OnStatSourceChanged();
}
void UnitService::OnHordeUpgradePurchased(const HordeUpgradePurchasedMessage&)
{
    OnStatSourceChanged();
}
void UnitService::OnMatchedWeaponActiveChanged(const UnitMatchedWeaponActiveChangedMessage&)
{
    OnStatSourceChanged();
}

void UnitService::OnArkTempCardsChanged(const ArkTempCardsChangedMessage&)
{
    // Has to come first, because the test for the shadow clone below reads the new stats.
    RefreshStats();
    if (!_deps.ShadowClones)
        return;
    for (std::size_t i = 0; i < _units.size(); ++i)
    {
        const UnitPtr unit = _units[i];
        // Units still being presented are left out; RevealUnit registers their clones when they
        // appear.
        if (unit->Facade && !unit->IsSpawnPresenting &&
            unit->Stats.HasSubSkill(UnitSubSkillIds::AssassinLv12ShadowClone))
            _deps.ShadowClones->RegisterClone(unit->Facade);
    }
}

// Adds the mana from a kill to the first copy of the named unit. Amounts of 0 or less are ignored,
// and so are units without a mana pool.
void UnitService::OnPsionicStormKillMana(const PsionicStormKillManaMessage& message)
{
    if (message.ManaAmount <= 0)
        return;
    auto* unit = FindUnit(message.UnitConfigId);
    if (!unit || unit->Stats.ManaAmount <= 0)
        return;
    // Mana stops at the maximum: 95 of 100 with 10 more gives 100, and the rest is lost.
    unit->CurrentMana = std::min(unit->Stats.ManaAmount, unit->CurrentMana + static_cast<float>(message.ManaAmount));
}

// The handle is empty both for a unit that is not on the board and for one without a view.
Engine::Handle<UnitFacade> UnitService::TryGetUnitFacade(std::int32_t unitConfigId) const
{
    auto* unit = FindUnit(unitConfigId);
    return unit ? unit->Facade : Engine::Handle<UnitFacade>();
}

std::optional<std::int32_t> UnitService::TryGetUnitAt(Engine::Vector2 worldPosition, float maxDistance) const
{
    std::optional<std::int32_t> nearest;
    // Distances are compared as squares, which spares the roots: a maxDistance of 2 starts at 4,
    // and a unit 1.5 away lowers it to 2.25. A unit exactly at the limit still counts.
    float best = maxDistance * maxDistance;
    for (const auto& unit : _units)
    {
        if (!unit->Facade || unit->IsSpawnPresenting)
            continue;
        // On equal distance the later unit wins.
        const float distance = (unit->Facade->Position() - worldPosition).SqrLength();
        if (distance <= best)
        {
            best = distance;
            nearest = unit->ConfigId;
        }
    }
    // The answer is a config id, so two copies of the same unit cannot be told apart by it.
    return nearest;
}

float UnitService::GetManaRatio(std::int32_t unitConfigId) const
{
    auto* unit = FindUnit(unitConfigId);
    // Also keeps the division below from a maximum of 0.
    if (!unit || unit->Stats.ManaAmount <= 0)
        return 0;
    // 30 of 120 gives 0.25. The clamp matters after a refresh has lowered the maximum below the
    // mana already gathered.
    return std::clamp(unit->CurrentMana / unit->Stats.ManaAmount, 0.0f, 1.0f);
}

std::optional<EffectiveUnitStats> UnitService::TryGetActiveUnitStats(std::int32_t unitConfigId) const
{
    auto* unit = FindUnit(unitConfigId);
    if (!unit)
        return std::nullopt;
    // Handed out as a copy, so a later refresh does not change what the caller holds.
    return unit->Stats;
}

// The first unit with the passive decides and further ones do not add up. The value comes from the
// unit's own row, overrides included, and 1 means no change.
std::int32_t UnitService::GetSpawnMultiplier() const
{
    for (const auto& unit : _units)
        if (unit->Config.SkillType == UnitSkillType::PassiveDoubleSpawnCoinBoost)
            return unit->Config.EffectIntParam;
    return 1;
}

// Belongs to the same passive as GetSpawnMultiplier and is found the same way, but it is a rate,
// so the answer without such a unit is 0.
float UnitService::GetMineralBonusRate() const
{
    for (const auto& unit : _units)
        if (unit->Config.SkillType == UnitSkillType::PassiveDoubleSpawnCoinBoost)
            return unit->Config.EffectValue;
    return 0;
}

} // namespace Quellmark
