/*
 * Recomputes the extra levels of the fire, ice and thunder upgrades when a unit is summoned. The
 * summon message is only a trigger: its content is ignored, and two sub-skills are looked up among
 * the active units instead. Their bonuses are summed per element and the sums handed to the
 * upgrade tracks. No sum is kept between messages, so each summon starts again from zero.
 */
#include "game/battle/units/subskills/UnitElementUpgradeBonusBinder.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/ISkillElementUpgradeService.h"
#include "game/data/messages/SkillMessages.h"

#include <utility>

namespace Quellmark {

using SubSkillSupport::Required;

UnitElementUpgradeBonusBinder::UnitElementUpgradeBonusBinder(
    Tavrik::Services::IMessageBrokerService* messageBroker, const IUnitService* unitService,
    const ISkillElementUpgradeRegistry* elementUpgradeRegistry,
    const Tavrik::DataExtensions::IConfigsProvider* configsProvider, const Contracts::IUnitRowOverrides* rowOverrides)
    : _messageBroker(Required(messageBroker, "messageBroker"))
    , _unitService(Required(unitService, "unitService"))
    , _elementUpgradeRegistry(Required(elementUpgradeRegistry, "elementUpgradeRegistry"))
    , _configsProvider(Required(configsProvider, "configsProvider"))
    , _rowOverrides(rowOverrides)
{
    _messageBroker.Subscribe<UnitSummonedMessage>({this, &UnitElementUpgradeBonusBinder::OnUnitSummoned});
    _subscribed = true;
}

UnitElementUpgradeBonusBinder::~UnitElementUpgradeBonusBinder()
{
    // The broker is held by reference, so it must still exist here if Dispose has not run before.
    Dispose();
    _lifetime.End();
}

void UnitElementUpgradeBonusBinder::Dispose()
{
    // The flag is cleared as it is read, so the destructor after an explicit Dispose does not
    // unsubscribe a second time.
    if (std::exchange(_subscribed, false))
        _messageBroker.Unsubscribe<UnitSummonedMessage>(this);
}

void UnitElementUpgradeBonusBinder::Accumulate(std::span<const ElementType> elements, std::int32_t bonus,
                                               ElementCounters& counters)
{
    if (bonus < 1)
        return;
    for (const auto element : elements)
        switch (element)
        {
        case ElementType::Fire: counters.Fire += bonus; break;
        case ElementType::Ice: counters.Ice += bonus; break;
        case ElementType::Thunder: counters.Thunder += bonus; break;
        default: break;
        }
}

std::int32_t UnitElementUpgradeBonusBinder::ResolveBonusLevels(std::int32_t subSkillId) const
{
    if (!_unitService.HasActiveUnitWithSubSkill(subSkillId))
        return 0;
    // A row whose IntParam1 is 0 gives 0 and not the fallback, which stands in only for a missing
    // row.
    const auto row = SubSkillSupport::RowWithOverrides(_configsProvider, _rowOverrides, subSkillId);
    return row ? row->IntParam1 : FallbackBonusLevels;
}

void UnitElementUpgradeBonusBinder::OnUnitSummoned(const UnitSummonedMessage&)
{
    ElementCounters counters;
    Accumulate(ScvBoostedElements, ResolveBonusLevels(UnitSubSkillIds::ScvLv12ElementBoost), counters);
    // Fire is in both lists, so the bonuses add up: 2 levels from the first sub-skill and 1 from
    // this one give fire 3, ice 2 and thunder 2.
    Accumulate(RocketmanBoostedElements, ResolveBonusLevels(UnitSubSkillIds::RocketmanLv6Scorch), counters);
    const std::pair<ElementType, std::int32_t> bonuses[] = {
        {ElementType::Fire, counters.Fire}, {ElementType::Ice, counters.Ice}, {ElementType::Thunder, counters.Thunder}};
    // Sums of 0 are passed on too; skipping them would leave the bonus of an earlier summon in
    // place after its unit is gone.
    for (const auto& [element, bonus] : bonuses)
        if (auto* upgrade = _elementUpgradeRegistry.Get(element))
            upgrade->SetExternalBonus(bonus);
}

} // namespace Quellmark
