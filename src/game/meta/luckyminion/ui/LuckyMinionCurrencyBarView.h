#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>

namespace Quellmark {
class CurrencyCounterView;
}

namespace Quellmark::Ui {

// The event screen's balances, two counters of the kit: the tickets, which the screen writes, and the
// gems of the bound wallet, which follow it. A tap on either raises Clicked with its currency.
class LuckyMinionCurrencyBarView final : public Engine::TemplateBound<LuckyMinionCurrencyBarView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionCurrencyBarView>& list);

    void Bind(IWalletModel* wallet);
    void Unbind();
    void SetTickets(std::int32_t tickets);
    static void SetAmount(const Engine::Handle<CurrencyCounterView>& counter, std::int32_t amount);

    Engine::CallbackList<void(StageRewardType)>& Clicked() { return _clicked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCurrencies();
    void OnTicketClicked(StageRewardType);
    void OnGemClicked(StageRewardType);
    void OnGemChanged(const std::int32_t& previous, const std::int32_t& current);

    Engine::Handle<CurrencyCounterView> _ticketCounter;
    Engine::Handle<CurrencyCounterView> _gemCounter;
    IWalletModel* _wallet = nullptr;
    bool _currenciesShown = false;
    Engine::CallbackList<void(StageRewardType)> _clicked;
};

} // namespace Quellmark::Ui
