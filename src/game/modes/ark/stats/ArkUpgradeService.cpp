/*
 * Sells stat upgrades on four tracks that share one level, and keeps red dots showing which attack
 * upgrades can be bought. A purchase takes its price from the track's cost row and its counter in
 * the stored progress, checks the wallet, then spends and raises the counter, so the next price
 * and the shared level both follow from it. The affordability check repeats the purchase's
 * conditions for the dots, which are worked out at construction, after a purchase and on currency
 * or season messages. The broker must outlive this object, because the destructor unsubscribes
 * through it.
 */
#include "game/modes/ark/stats/ArkUpgradeService.h"

#include "engine/core/Numbers.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/stats/ArkStatService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Modes {

ArkUpgradeService::ArkUpgradeService(const ArkUpgradeServiceDependencies& d)
    : _store(d.DataService, &ArkRequired(d.ToastService, "toastService"),
             &ArkRequired(d.LocalizationService, "localizationService"))
    , _stats(ArkRequired(d.StatService, "statService"))
    , _modules(ArkRequired(d.ModuleService, "moduleService"))
    , _wallet(ArkRequired(d.ArkWallet, "arkWallet"))
    , _walletCommands(ArkRequired(d.WalletCommandService, "walletCommandService"))
    , _redDots(ArkRequired(d.RedDotService, "redDotService"))
    , _broker(ArkRequired(d.MessageBroker, "messageBroker"))
    , _costs(ArkRowsById<ArkCostConfig>(ArkRequired(d.ConfigsProvider, "configsProvider")))
    , _persistGate(d.PersistGate)
{
    _broker.Subscribe<ArkCurrencyChangedMessage>({this, &ArkUpgradeService::OnCurrencyChanged});
    // A new season zeroes the counters and the currencies: the dots follow at once.
    _broker.Subscribe<ArkSeasonStateChangedMessage>({this, &ArkUpgradeService::OnSeasonStateChanged});
    // The messages only report later changes, so the first dot values come from the progress and
    // the wallet as they stand now.
    RefreshUpgradeRedDots();
}

ArkUpgradeService::~ArkUpgradeService()
{
    _broker.UnsubscribeAll(this);
}

// Maps the two flags to the row ids declared in the header: normal tech 1, normal hit points 2,
// premium tech 3, and premium hit points 1 + 2 + 1 = 4.
std::int32_t ArkUpgradeService::CostRowId(bool isHp, bool premium)
{
    return 1 + (premium ? 2 : 0) + (isHp ? 1 : 0);
}

// The pointer leads into _costs, which is filled once at construction, so it holds as long as the
// service does; null when the table lacks the row.
const ArkCostConfig* ArkUpgradeService::CostRow(bool isHp, bool premium) const
{
    const auto found = _costs.find(CostRowId(isHp, premium));
    return found == _costs.end() ? nullptr : &found->second;
}

// Returns a reference into the store's progress, so raising it changes the progress at once; the
// change still needs a Save.
std::int32_t& ArkUpgradeService::Counter(bool isHp, bool premium) const
{
    auto& progress = _store.Progress();
    if (isHp)
        return premium ? progress.HpPremiumLevel : progress.HpLevel;
    return premium ? progress.AtkPremiumLevel : progress.AtkLevel;
}

// Looks for a row at exactly the next level: with rows 1 to 50, level 49 finds row 50 and can go
// on, while level 50 finds none. A gap in the table stops upgrades in the same way.
bool ArkUpgradeService::IsMaxLevel() const
{
    return _stats.HasStatRows() && !_stats.ExactRow(_stats.UpgradeLevel() + 1);
}

// The gold fallback never reaches a purchase, which stops earlier at the missing price.
ArkCurrencyType ArkUpgradeService::GetUpgradeCurrency(bool isHp, bool premium) const
{
    const auto* row = CostRow(isHp, premium);
    return row ? row->CurrencyType : ArkCurrencyType::ArkGold;
}

// The row's cost plus its step for each upgrade already bought on this track: cost 100, step 20
// and 3 purchases give 160. A gold cap of 150 lowers that to 150, while a cap of 200, or one that
// rounds to 0 or less, changes nothing.
std::optional<std::int32_t> ArkUpgradeService::Price(bool isHp, bool premium) const
{
    const auto* row = CostRow(isHp, premium);
    if (!row)
        return std::nullopt;
    // Saturating arithmetic holds a huge price at the integer limit; a price wrapped to a negative
    // number would pass the wallet check.
    auto price = Engine::SaturatingAdd(row->Cost, Engine::SaturatingMul(Counter(isHp, premium), row->IncreasePerUse));
    if (row->CurrencyType == ArkCurrencyType::ArkGold)
        if (const auto cap = _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::StatUpgradeGoldCostCap, 0))
            if (const auto capped = Engine::RoundToInt(*cap); capped > 0 && capped < price)
                price = capped;
    return price;
}

// A 0 can also mean a missing row, so the purchase goes by Price, which tells the two apart.
std::int32_t ArkUpgradeService::GetUpgradeCost(bool isHp, bool premium) const
{
    return Price(isHp, premium).value_or(0);
}

// Falls back to the current tech power at the top level or without a table.
std::int32_t ArkUpgradeService::GetNextTechPower() const
{
    const auto row = _stats.ExactRow(_stats.UpgradeLevel() + 1);
    return row ? Engine::SaturatingAdd(row->TechPower, _stats.ModuleTechPowerBonus()) : _stats.TechPower();
}

std::int32_t ArkUpgradeService::GetNextBunkerHp() const
{
    const auto row = _stats.ExactRow(_stats.UpgradeLevel() + 1);
    return row ? row->BunkerHp : _stats.BunkerMaxHp();
}

// Every refusal returns before anything is spent or raised.
bool ArkUpgradeService::TryUpgrade(bool isHp, bool premium)
{
    if (IsMaxLevel())
    {
        _store.Toast(LocalizationKeys::ToastArkUpgradeMaxLevel);
        return false;
    }
    const auto price = Price(isHp, premium);
    if (!price)
    {
        _store.Toast(LocalizationKeys::ToastArkUpgradeFailed);
        return false;
    }
    const auto currency = GetUpgradeCurrency(isHp, premium);
    if (_wallet.Field(currency).Value() < *price)
    {
        _store.Toast(currency == ArkCurrencyType::ArkGem ? LocalizationKeys::ToastArkGemInsufficient
                                                         : LocalizationKeys::ToastArkGoldInsufficient);
        return false;
    }
    {
        // The spend and the level it buys land together: a quit between them would lose the currency.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _walletCommands.ExecuteCommand(AddArkCurrencyCommand{.Type = currency, .Amount = -*price});
        auto& counter = Counter(isHp, premium);
        counter = Engine::SaturatingAdd(counter, 1);
        _store.Save();
    }
    // Published once the counter is raised and the batch has closed, so NewLevel already counts
    // this purchase.
    _broker.Publish(ArkStatUpgradedMessage{.IsHp = isHp, .IsPremium = premium, .NewLevel = _stats.UpgradeLevel()});
    // The track's price may have grown, and a refresh set off by the spend itself would have seen
    // the old counter, so the dots are worked out again.
    RefreshUpgradeRedDots();
    return true;
}

// Must keep the same conditions as TryUpgrade, or a dot would promise a purchase that is then
// refused.
bool ArkUpgradeService::IsAffordable(bool isHp, bool premium) const
{
    if (IsMaxLevel())
        return false;
    const auto price = Price(isHp, premium);
    return price && _wallet.Field(GetUpgradeCurrency(isHp, premium)).Value() >= *price;
}

// Only the two attack tracks count here; the attack dot lights when either of them can be paid.
// Without cost rows the dots keep the values they had.
void ArkUpgradeService::RefreshUpgradeRedDots()
{
    if (_costs.empty())
        return;
    const bool normal = IsAffordable(false, false);
    const bool special = IsAffordable(false, true);
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_NormalUpgrade), normal ? 1 : 0);
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_SpecialUpgrade), special ? 1 : 0);
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_AttackUpgrade), normal || special ? 1 : 0);
}

void ArkUpgradeService::OnCurrencyChanged(const ArkCurrencyChangedMessage&)
{
    RefreshUpgradeRedDots();
}

void ArkUpgradeService::OnSeasonStateChanged(const ArkSeasonStateChangedMessage&)
{
    RefreshUpgradeRedDots();
}

} // namespace Quellmark::Modes
