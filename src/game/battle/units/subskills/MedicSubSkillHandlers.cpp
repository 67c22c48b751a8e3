/*
 * Rolls the medic's chances on a cast and hands the winning effects to the unit service. A true
 * result makes the registry announce the sub-skill, so the return values matter as much as the
 * effects. A bunker heal can also call a follow-up, through which the mana handler in linked mode
 * gives mana and publishes its own message. The upgrade bonus stands apart from casts: its binder
 * listens for summons and sets the bonus afresh each time.
 */
#include "game/battle/units/subskills/MedicSubSkillHandlers.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/IUnitSubSkillContext.h"
#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/SkillMessages.h"

#include <algorithm>
#include <utility>

namespace Quellmark {

using SubSkillSupport::Required;
using Tavrik::Services::RngServiceExtensions;

// The damage provider and the follow-up may be null; the heal is then unscaled, or nothing follows
// it. The other services go through Required and are used without a check.
MedicBunkerHealHandler::MedicBunkerHealHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                                               const IUnitCollectionService* unitCollectionService,
                                               Contracts::IModuleDamageProvider* moduleDamageProvider,
                                               IMedicBunkerHealFollowUp* followUp)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
    , _unitCollectionService(Required(unitCollectionService, "unitCollectionService"))
    , _moduleDamageProvider(moduleDamageProvider)
    , _followUp(followUp)
{}

std::int32_t MedicBunkerHealHandler::SubSkillId() const
{
    return UnitSubSkillIds::MedicLv3BunkerHeal;
}

bool MedicBunkerHealHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    const auto level = _unitCollectionService.GetUnitLevel(ctx.UnitConfigId());
    if (!RngServiceExtensions::CheckChance(_rngService,
                                           SubSkillSupport::LevelChance(config.Probability, config.FloatParam1, level)))
        return false;
    // A percent becomes a share and is then scaled: 10 is 0.1, and a support multiplier of 1.5
    // makes it 0.15.
    float ratio = config.HealPercent / 100;
    if (_moduleDamageProvider)
        ratio *= _moduleDamageProvider->GetSupportSkillMultiplier();
    _unitService.HealBunkerByMaxHpRatio(ratio);
    // Runs after the heal and only on a won roll, so linked mana depends on this handler's chance
    // and has none of its own.
    if (_followUp)
        _followUp->OnBunkerHealProcced(ctx);
    return true;
}

MedicWoundInfectionHandler::MedicWoundInfectionHandler(Tavrik::Services::IRngService* rngService,
                                                       IUnitService* unitService)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
{}

std::int32_t MedicWoundInfectionHandler::SubSkillId() const
{
    return UnitSubSkillIds::MedicWoundInfection;
}

bool MedicWoundInfectionHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    if (!RngServiceExtensions::CheckChance(_rngService, std::min(MaxChancePercent, config.Probability)))
        return false;
    // FloatParam1 is a percent here, so 30 is passed as 0.3. The service's answer is returned, so
    // winning the roll is not enough to count as triggered.
    return _unitService.TryApplyHealReductionProc(ctx.UnitConfigId(), config.Duration, config.Radius,
                                                  config.FloatParam1 / PercentDivisor);
}

MedicUnitManaRestoreHandler::MedicUnitManaRestoreHandler(
    Tavrik::Services::IRngService* rngService, IUnitService* unitService,
    const IUnitCollectionService* unitCollectionService,
    const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
    Tavrik::Services::IMessageBrokerService* messageBroker, const Contracts::IUnitRowOverrides* rowOverrides)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
    , _unitCollectionService(Required(unitCollectionService, "unitCollectionService"))
    , _configsProvider(Required(configsProvider, "configsProvider"))
    , _messageBroker(messageBroker)
    , _rowOverrides(rowOverrides)
{}

std::int32_t MedicUnitManaRestoreHandler::SubSkillId() const
{
    return UnitSubSkillIds::MedicLv6UnitManaRestore;
}

bool MedicUnitManaRestoreHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    // Linked mode has to leave before the roll, because its FloatParam1 holds the flat mana amount
    // and not the input to the level chance.
    if (config.IntParam1 == TargetModeBunkerHealLinked)
        return false;
    const auto level = _unitCollectionService.GetUnitLevel(ctx.UnitConfigId());
    if (!RngServiceExtensions::CheckChance(_rngService,
                                           SubSkillSupport::LevelChance(config.Probability, config.FloatParam1, level)))
        return false;
    // A share of zero or less is replaced by 1: 0.3 stays 0.3, while 0 becomes 1.
    const float ratio = config.FloatParam2 > 0 ? config.FloatParam2 : 1;
    // For a random ally the service decides whether the cast counts as triggered; a mode other
    // than 1 or 2 goes on to restore every unit and always counts.
    if (config.IntParam1 == TargetModeRandomAllyExcludingSelf)
        return _unitService.RestoreRandomAllyManaByRatio(ctx.UnitConfigId(), ratio, MedicManaVfxKey);
    _unitService.RestoreAllUnitsManaByRatio(ratio, MedicManaVfxKey);
    return true;
}

// Called by the bunker heal through IMedicBunkerHealFollowUp. Only the context is passed, so this
// method has to check the unit's sub-skill and fetch the row itself.
void MedicUnitManaRestoreHandler::OnBunkerHealProcced(IUnitSubSkillContext& ctx)
{
    if (!ctx.UnitStats().HasSubSkill(UnitSubSkillIds::MedicLv6UnitManaRestore))
        return;
    const auto row =
        SubSkillSupport::RowWithOverrides(_configsProvider, _rowOverrides, UnitSubSkillIds::MedicLv6UnitManaRestore);
    // The other modes are rolled on the cast, so a heal must not give their mana as well.
    if (!row || row->IntParam1 != TargetModeBunkerHealLinked)
        return;
    const auto gained = _unitService.RestoreAllUnitsManaFlat(ctx.UnitConfigId(), row->FloatParam1, MedicManaVfxKey);
    // OnMainSkillCast returned false for this mode, so the registry announces nothing; the message
    // is published here, and only if some mana was gained.
    if (gained > 0 && _messageBroker)
        _messageBroker->Publish(UnitSubSkillProcMessage{.UnitConfigId = ctx.UnitConfigId(),
                                                        .SubSkillId = UnitSubSkillIds::MedicLv6UnitManaRestore});
}

MedicBlindHandler::MedicBlindHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                                     const IUnitCollectionService* unitCollectionService)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
    , _unitCollectionService(Required(unitCollectionService, "unitCollectionService"))
{}

std::int32_t MedicBlindHandler::SubSkillId() const
{
    return UnitSubSkillIds::MedicLv9Blind;
}

bool MedicBlindHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    const auto level = _unitCollectionService.GetUnitLevel(ctx.UnitConfigId());
    if (!RngServiceExtensions::CheckChance(_rngService,
                                           SubSkillSupport::LevelChance(config.Probability, config.FloatParam1, level)))
        return false;
    _unitService.TryApplyBlindProc(ctx.UnitConfigId(), config.Duration);
    return true;
}

MedicInGameUpgradeBonusBinder::MedicInGameUpgradeBonusBinder(
    Tavrik::Services::IMessageBrokerService* messageBroker, const IUnitService* unitService,
    IInGameUnitUpgradeService* upgradeService, const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
    const Contracts::IUnitRowOverrides* rowOverrides)
    : _messageBroker(Required(messageBroker, "messageBroker"))
    , _unitService(Required(unitService, "unitService"))
    , _upgradeService(Required(upgradeService, "upgradeService"))
    , _configsProvider(Required(configsProvider, "configsProvider"))
    , _rowOverrides(rowOverrides)
{
    // The broker is given this object's address, so copying is deleted and the subscription must
    // be removed before the object goes.
    _messageBroker.Subscribe<UnitSummonedMessage>({this, &MedicInGameUpgradeBonusBinder::OnUnitSummoned});
    _subscribed = true;
}

MedicInGameUpgradeBonusBinder::~MedicInGameUpgradeBonusBinder()
{
    Dispose();
    _lifetime.End();
}

void MedicInGameUpgradeBonusBinder::Dispose()
{
    // Clearing the flag while reading it lets Dispose be called twice: an explicit call followed
    // by the destructor unsubscribes once.
    if (std::exchange(_subscribed, false))
        _messageBroker.Unsubscribe<UnitSummonedMessage>(this);
}

std::int32_t MedicInGameUpgradeBonusBinder::ResolveBonusLevels() const
{
    const auto row =
        SubSkillSupport::RowWithOverrides(_configsProvider, _rowOverrides, UnitSubSkillIds::MedicLv12UpgradeBonus);
    // The fallback of 2 applies only when there is no row; a row that holds 0 gives 0.
    return row ? row->IntParam1 : FallbackBonusLevels;
}

void MedicInGameUpgradeBonusBinder::OnUnitSummoned(const UnitSummonedMessage&)
{
    // The whole bonus is passed each time, not a difference: with a row of 2, a second summon
    // passes 2 again, and 0 is passed if no active unit has the sub-skill.
    _upgradeService.SetExternalBonus(
        _unitService.HasActiveUnitWithSubSkill(UnitSubSkillIds::MedicLv12UpgradeBonus) ? ResolveBonusLevels() : 0);
}

} // namespace Quellmark
