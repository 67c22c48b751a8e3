/*
 * Shows two balances and passes taps on them to its listeners. The ticket amount is pushed in
 * through SetTickets, while the gem amount is written on Bind and then follows the wallet's change
 * callbacks until Unbind. Both entry points first give the counters their currencies, which
 * happens once. Awake hooks the counters' click lists, and OnDestroy undoes that together with the
 * wallet observation.
 */
#include "game/meta/luckyminion/ui/LuckyMinionCurrencyBarView.h"

#include "game/data/models/WalletModel.h"
#include "game/ui/kit/currency/CurrencyCounterView.h"

#include <utility>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionCurrencyBarView> registrar{"LuckyMinionCurrencyBarView"};
} // namespace

void LuckyMinionCurrencyBarView::DescribeReferences(Engine::ReferenceList<LuckyMinionCurrencyBarView>& list)
{
    list.Optional("ticketCounter", &LuckyMinionCurrencyBarView::_ticketCounter);
    list.Optional("gemCounter", &LuckyMinionCurrencyBarView::_gemCounter);
}

void LuckyMinionCurrencyBarView::Awake()
{
    if (_ticketCounter)
        _ticketCounter->Clicked.Add({this, &LuckyMinionCurrencyBarView::OnTicketClicked});
    if (_gemCounter)
        _gemCounter->Clicked.Add({this, &LuckyMinionCurrencyBarView::OnGemClicked});
}

void LuckyMinionCurrencyBarView::OnDestroy()
{
    if (_ticketCounter)
        _ticketCounter->Clicked.Remove({this, &LuckyMinionCurrencyBarView::OnTicketClicked});
    if (_gemCounter)
        _gemCounter->Clicked.Remove({this, &LuckyMinionCurrencyBarView::OnGemClicked});
    _clicked.Clear();
    // Without this the wallet would keep a callback into a destroyed bar.
    Unbind();
}

// The icons come from the currencies' table, which is there once the screen shows its balances.
void LuckyMinionCurrencyBarView::ShowCurrencies()
{
    if (_currenciesShown)
        return;
    _currenciesShown = true;
    for (const auto& [counter, currency] :
         {std::pair{_ticketCounter, StageRewardType::LuckyMinionTicket}, std::pair{_gemCounter, StageRewardType::Gem}})
        if (counter)
        {
            counter->SetCurrency(currency);
            counter->SetPlusVisible(false);
        }
}

void LuckyMinionCurrencyBarView::Bind(IWalletModel* wallet)
{
    // Done before the null test, so the counters get their icons even without a wallet.
    ShowCurrencies();
    if (!wallet)
        return;
    // Leaving the former wallet first keeps a single observation, even when the same wallet is
    // bound again.
    Unbind();
    _wallet = wallet;
    // The current amount is written at once, so the counter need not wait for the first change.
    SetAmount(_gemCounter, wallet->Gem().Value());
    wallet->Gem().Observe({this, &LuckyMinionCurrencyBarView::OnGemChanged});
}

void LuckyMinionCurrencyBarView::Unbind()
{
    // A second call finds no wallet and does nothing, so both the screen's closing and OnDestroy
    // may call it.
    if (!_wallet)
        return;
    _wallet->Gem().StopObserving({this, &LuckyMinionCurrencyBarView::OnGemChanged});
    _wallet = nullptr;
}

void LuckyMinionCurrencyBarView::SetTickets(std::int32_t tickets)
{
    ShowCurrencies();
    SetAmount(_ticketCounter, tickets);
}

void LuckyMinionCurrencyBarView::SetAmount(const Engine::Handle<CurrencyCounterView>& counter, std::int32_t amount)
{
    if (counter)
        counter->SetAmount(amount);
}

void LuckyMinionCurrencyBarView::OnGemChanged(const std::int32_t&, const std::int32_t& current)
{
    SetAmount(_gemCounter, current);
}

void LuckyMinionCurrencyBarView::OnTicketClicked(StageRewardType)
{
    _clicked.Invoke(StageRewardType::LuckyMinionTicket);
}

void LuckyMinionCurrencyBarView::OnGemClicked(StageRewardType)
{
    _clicked.Invoke(StageRewardType::Gem);
}

} // namespace Quellmark::Ui
