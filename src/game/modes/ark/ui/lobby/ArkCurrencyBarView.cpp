/*
 * Joins an Ark wallet to the shared currency bar: amounts go from the wallet's fields to the bar,
 * and taps on the bar come back out as Ark currency types. Bind chooses the currencies, writes
 * their first amounts and then observes the fields, and Unbind ends that. The wallet is held
 * weakly, so this view does not keep it alive. The tap handler is wired once and stays through
 * later binds until OnDestroy.
 */
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"

#include "engine/scene/SceneObject.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/ui/kit/currency/CurrencyBarView.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<ArkCurrencyBarView> registrar{"ArkCurrencyBarView"};

// The order here is the order on the bar, because Bind walks this list and only tests the caller's
// choice against it.
constexpr std::array AllCurrencies{ArkCurrencyType::ArkGold, ArkCurrencyType::ArkGem, ArkCurrencyType::ArkRareKey,
                                   ArkCurrencyType::ArkEpicKey};

} // namespace

void ArkCurrencyBarView::DescribeReferences(Engine::ReferenceList<ArkCurrencyBarView>& list)
{
    list.Optional("bar", &ArkCurrencyBarView::_bar);
}

StageRewardType ArkCurrencyBarView::ToStageRewardType(ArkCurrencyType type)
{
    switch (type)
    {
    case ArkCurrencyType::ArkGold: return StageRewardType::ArkGold;
    case ArkCurrencyType::ArkGem: return StageRewardType::ArkGem;
    case ArkCurrencyType::ArkRareKey: return StageRewardType::ArkRareKey;
    case ArkCurrencyType::ArkEpicKey: return StageRewardType::ArkEpicKey;
    }
    // Reached by a value outside the four cases.
    return StageRewardType::None;
}

void ArkCurrencyBarView::Awake()
{
    // A bar set by the template is kept; the search is only the fallback.
    if (!_bar)
        _bar = Owner().GetComponentInChildren<CurrencyBarView>(true);
}

void ArkCurrencyBarView::OnDestroy()
{
    Unbind();
    if (_clickListenersWired && _bar)
        _bar->Clicked.Remove({this, &ArkCurrencyBarView::OnBarClicked});
    _clickListenersWired = false;
    _clicked.Clear();
}

void ArkCurrencyBarView::Bind(const std::shared_ptr<IArkWalletModel>& wallet, std::span<const ArkCurrencyType> visible)
{
    // A null wallet leaves the present binding as it is; ending one takes Unbind.
    if (!wallet)
        return;
    // The former wallet is let go first, so its changes no longer reach the bar.
    Unbind();
    _wallet = wallet;
    // Unbind leaves this handler in place, so the flag keeps a second bind from adding it again.
    if (_bar && !_clickListenersWired)
    {
        _bar->Clicked.Add({this, &ArkCurrencyBarView::OnBarClicked});
        _clickListenersWired = true;
    }
    _shown.clear();
    // An empty choice means all four. Asking for ArkRareKey and ArkGold gives ArkGold first, and a
    // type named twice is still shown once.
    for (const auto type : AllCurrencies)
        if (visible.empty() || std::ranges::find(visible, type) != visible.end())
            _shown.push_back(type);
    if (_bar)
    {
        std::vector<StageRewardType> kinds;
        for (const auto type : _shown)
            kinds.push_back(ToStageRewardType(type));
        _bar->SetCurrencies(kinds);
        // The Ark currencies are earned in the mode and bought in its shop, never from the bar.
        for (const auto type : _shown)
        {
            // Written by hand, so the bar is right before the first change is observed.
            _bar->SetAmount(ToStageRewardType(type), wallet->Field(type).Value());
            _bar->SetPlusVisible(ToStageRewardType(type), false);
        }
    }
    const auto shown = [this](ArkCurrencyType type) { return std::ranges::find(_shown, type) != _shown.end(); };
    // Only the currencies on the bar are observed, so a change to another one does not touch it.
    if (shown(ArkCurrencyType::ArkGold))
        wallet->ArkGold().Observe({this, &ArkCurrencyBarView::OnGoldChanged});
    if (shown(ArkCurrencyType::ArkGem))
        wallet->ArkGem().Observe({this, &ArkCurrencyBarView::OnGemChanged});
    if (shown(ArkCurrencyType::ArkRareKey))
        wallet->ArkRareKey().Observe({this, &ArkCurrencyBarView::OnRareKeyChanged});
    if (shown(ArkCurrencyType::ArkEpicKey))
        wallet->ArkEpicKey().Observe({this, &ArkCurrencyBarView::OnEpicKeyChanged});
}

std::function<void()> ArkCurrencyBarView::BindUntilUndone(const std::shared_ptr<IArkWalletModel>& wallet,
                                                          std::span<const ArkCurrencyType> visible)
{
    Bind(wallet, visible);
    // Holds a handle and not a bare pointer, so it may be called after the view is gone. It ends
    // whichever binding is current by then, even a later one than this call made.
    return [bar = Engine::Handle<ArkCurrencyBarView>(this)] {
        if (auto* held = bar.TryGet())
            held->Unbind();
    };
}

void ArkCurrencyBarView::Unbind()
{
    const auto wallet = _wallet.lock();
    _wallet.reset();
    if (!wallet)
        return;
    // Stops all four though Bind may have observed fewer, so removing a handler that was not added
    // must do no harm.
    wallet->ArkGold().StopObserving({this, &ArkCurrencyBarView::OnGoldChanged});
    wallet->ArkGem().StopObserving({this, &ArkCurrencyBarView::OnGemChanged});
    wallet->ArkRareKey().StopObserving({this, &ArkCurrencyBarView::OnRareKeyChanged});
    wallet->ArkEpicKey().StopObserving({this, &ArkCurrencyBarView::OnEpicKeyChanged});
}

void ArkCurrencyBarView::OnBarClicked(StageRewardType type)
{
    // Reverses ToStageRewardType by search, which keeps the mapping in one place. A type with no
    // Ark currency matches nothing and is dropped.
    for (const auto currency : AllCurrencies)
        if (ToStageRewardType(currency) == type)
            _clicked.Invoke(currency);
}

// The change carries amounts but no currency, so each field needs a handler of its own.
void ArkCurrencyBarView::OnGoldChanged(const std::int32_t&, const std::int32_t& amount)
{
    if (_bar)
        _bar->SetAmount(StageRewardType::ArkGold, amount);
}

void ArkCurrencyBarView::OnGemChanged(const std::int32_t&, const std::int32_t& amount)
{
    if (_bar)
        _bar->SetAmount(StageRewardType::ArkGem, amount);
}

void ArkCurrencyBarView::OnRareKeyChanged(const std::int32_t&, const std::int32_t& amount)
{
    if (_bar)
        _bar->SetAmount(StageRewardType::ArkRareKey, amount);
}

void ArkCurrencyBarView::OnEpicKeyChanged(const std::int32_t&, const std::int32_t& amount)
{
    if (_bar)
        _bar->SetAmount(StageRewardType::ArkEpicKey, amount);
}

} // namespace Quellmark::Ui
