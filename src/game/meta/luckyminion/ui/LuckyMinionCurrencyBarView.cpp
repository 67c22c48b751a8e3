#include "game/meta/luckyminion/ui/LuckyMinionCurrencyBarView.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/models/WalletModel.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionCurrencyBarView> registrar{"LuckyMinionCurrencyBarView"};
} // namespace

void LuckyMinionCurrencyBarView::DescribeReferences(Engine::ReferenceList<LuckyMinionCurrencyBarView>& list)
{
    list.Optional("ticketAmountText", &LuckyMinionCurrencyBarView::_ticketAmountText);
    list.Optional("gemAmountText", &LuckyMinionCurrencyBarView::_gemAmountText);
    list.Optional("ticketButton", &LuckyMinionCurrencyBarView::_ticketButton);
    list.Optional("gemButton", &LuckyMinionCurrencyBarView::_gemButton);
}

void LuckyMinionCurrencyBarView::Awake()
{
    ButtonBinding::Bind(_ticketButton, {this, &LuckyMinionCurrencyBarView::OnTicketClicked});
    ButtonBinding::Bind(_gemButton, {this, &LuckyMinionCurrencyBarView::OnGemClicked});
}

void LuckyMinionCurrencyBarView::OnDestroy()
{
    ButtonBinding::Unbind(_ticketButton, {this, &LuckyMinionCurrencyBarView::OnTicketClicked});
    ButtonBinding::Unbind(_gemButton, {this, &LuckyMinionCurrencyBarView::OnGemClicked});
    _clicked.Clear();
    Unbind();
}

void LuckyMinionCurrencyBarView::Bind(IWalletModel* wallet)
{
    if (!wallet)
        return;
    Unbind();
    _wallet = wallet;
    SetAmount(_gemAmountText, wallet->Gem().Value());
    wallet->Gem().Observe({this, &LuckyMinionCurrencyBarView::OnGemChanged});
}

void LuckyMinionCurrencyBarView::Unbind()
{
    if (!_wallet)
        return;
    _wallet->Gem().StopObserving({this, &LuckyMinionCurrencyBarView::OnGemChanged});
    _wallet = nullptr;
}

void LuckyMinionCurrencyBarView::SetTickets(std::int32_t tickets)
{
    SetAmount(_ticketAmountText, tickets);
}

void LuckyMinionCurrencyBarView::SetAmount(const Engine::Handle<Engine::Ui::Label>& text, std::int32_t amount)
{
    if (text)
        SetPlainText(text, Engine::FormatValue(amount, AmountFormat));
}

void LuckyMinionCurrencyBarView::OnGemChanged(const std::int32_t&, const std::int32_t& current)
{
    SetAmount(_gemAmountText, current);
}

void LuckyMinionCurrencyBarView::OnTicketClicked()
{
    _clicked.Invoke(StageRewardType::LuckyMinionTicket);
}

void LuckyMinionCurrencyBarView::OnGemClicked()
{
    _clicked.Invoke(StageRewardType::Gem);
}

} // namespace Quellmark::Ui
