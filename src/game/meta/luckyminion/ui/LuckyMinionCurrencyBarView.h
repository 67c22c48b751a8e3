#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <string_view>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The event screen's balances: the tickets, which the screen writes, and the gems of the bound wallet,
// which follow it. A tap on either raises Clicked with its currency.
class LuckyMinionCurrencyBarView final : public Engine::TemplateBound<LuckyMinionCurrencyBarView>
{
public:
    static constexpr std::string_view AmountFormat = "N0";
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionCurrencyBarView>& list);

    void Bind(IWalletModel* wallet);
    void Unbind();
    void SetTickets(std::int32_t tickets);
    static void SetAmount(const Engine::Handle<Engine::Ui::Label>& text, std::int32_t amount);

    Engine::CallbackList<void(StageRewardType)>& Clicked() { return _clicked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTicketClicked();
    void OnGemClicked();
    void OnGemChanged(const std::int32_t& previous, const std::int32_t& current);

    Engine::Handle<Engine::Ui::Label> _ticketAmountText;
    Engine::Handle<Engine::Ui::Label> _gemAmountText;
    Engine::Handle<Engine::Ui::Button> _ticketButton;
    Engine::Handle<Engine::Ui::Button> _gemButton;
    IWalletModel* _wallet = nullptr;
    Engine::CallbackList<void(StageRewardType)> _clicked;
};

} // namespace Quellmark::Ui
