/*
 * Turns taps on four draw buttons into calls on the gacha service and shows what each draw costs.
 * Initialize takes the service, binds the clicks once, hands out the red dot paths and ends in
 * Refresh, which reads the lock state and the costs anew. The four draw handlers meet in TryDraw,
 * which sets _isDrawing, asks the service and raises DrawSucceeded. Whoever listens to that event
 * must call EndDraw in the end, because until then, or until Cleanup, further draws are dropped.
 * Rate taps skip this path and go straight out through RateRequested.
 */
#include "game/modes/ark/ui/shop/ArkShopGachaSectionView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/shop/PriceButtonView.h"

namespace Quellmark::Ui {

namespace {
// Nothing reads this object: its work is done by its constructor, which runs during static
// initialisation.
const Engine::TemplateClassRegistrar<ArkShopGachaSectionView> registrar{"ArkShopGachaSectionView"};

// Any id other than SpecialGachaId falls to the normal pair. Id 2 without a key gives ArkGem, id 1
// with a key gives ArkRareKey, and an unknown id 7 would be priced in ArkGold or ArkRareKey.
StageRewardType CostCurrency(std::int32_t gachaId, bool useKey)
{
    if (gachaId == ArkShopGachaSectionView::SpecialGachaId)
        return useKey ? StageRewardType::ArkEpicKey : StageRewardType::ArkGem;
    return useKey ? StageRewardType::ArkRareKey : StageRewardType::ArkGold;
}

void SetDotPath(const Engine::Handle<RedDotView>& dot, std::string_view path)
{
    // The dots are optional references, so a template without one simply gets no path for it.
    if (dot)
        dot->SetNodePath(std::string(path));
}
} // namespace

// Every reference is optional, which is why the price buttons and dots are tested before each use
// in this class.
void ArkShopGachaSectionView::DescribeReferences(Engine::ReferenceList<ArkShopGachaSectionView>& list)
{
    list.Optional("normalGoldButton", &ArkShopGachaSectionView::_normalGoldButton);
    list.Optional("normalKeyButton", &ArkShopGachaSectionView::_normalKeyButton);
    list.Optional("specialGemButton", &ArkShopGachaSectionView::_specialGemButton);
    list.Optional("specialKeyButton", &ArkShopGachaSectionView::_specialKeyButton);
    list.Optional("normalRateButton", &ArkShopGachaSectionView::_normalRateButton);
    list.Optional("specialRateButton", &ArkShopGachaSectionView::_specialRateButton);
    list.Optional("normalGoldRedDot", &ArkShopGachaSectionView::_normalGoldRedDot);
    list.Optional("normalKeyRedDot", &ArkShopGachaSectionView::_normalKeyRedDot);
    list.Optional("specialGemRedDot", &ArkShopGachaSectionView::_specialGemRedDot);
    list.Optional("specialKeyRedDot", &ArkShopGachaSectionView::_specialKeyRedDot);
}

void ArkShopGachaSectionView::Initialize(Modes::IArkGachaService* gachaService)
{
    _gachaService = gachaService;
    // This also shows the section again when a later call brings a service after one that had
    // none.
    SetPartActive(OwnerHandle(), _gachaService != nullptr);
    if (!_gachaService)
        return;
    WireListeners();
    ApplyRedDotPaths();
    Refresh();
}

void ArkShopGachaSectionView::WireListeners()
{
    // The flag is not reset by Cleanup, so a second Initialize keeps the first bindings instead of
    // adding the same handlers again. Taps that arrive between the two find no service in TryDraw
    // and do nothing.
    if (_listenersWired)
        return;
    _listenersWired = true;
    const auto bindPrice = [this](const Engine::Handle<PriceButtonView>& price,
                                  void (ArkShopGachaSectionView::*handler)()) {
        // The price view has to be tested here because its inner button is reached through it. The
        // rate buttons below are plain handles and are passed on as they are.
        if (price)
            ButtonBinding::Bind(price->Button(), {this, handler});
    };
    bindPrice(_normalGoldButton, &ArkShopGachaSectionView::OnNormalGoldClicked);
    bindPrice(_normalKeyButton, &ArkShopGachaSectionView::OnNormalKeyClicked);
    bindPrice(_specialGemButton, &ArkShopGachaSectionView::OnSpecialGemClicked);
    bindPrice(_specialKeyButton, &ArkShopGachaSectionView::OnSpecialKeyClicked);
    ButtonBinding::Bind(_normalRateButton, {this, &ArkShopGachaSectionView::OnNormalRateClicked});
    ButtonBinding::Bind(_specialRateButton, {this, &ArkShopGachaSectionView::OnSpecialRateClicked});
}

void ArkShopGachaSectionView::ApplyRedDotPaths()
{
    SetDotPath(_normalGoldRedDot, NormalGoldDotPath);
    SetDotPath(_normalKeyRedDot, NormalKeyDotPath);
    SetDotPath(_specialGemRedDot, SpecialGemDotPath);
    SetDotPath(_specialKeyRedDot, SpecialKeyDotPath);
}

// Without a service this answers true. Refresh never gets that answer, since it returns before
// asking.
bool ArkShopGachaSectionView::IsCurrencyDrawUnlocked() const
{
    return !_gachaService || _gachaService->IsCurrencyDrawUnlocked();
}

// The currency draws open with stage 20; a key draw always costs one key.
void ArkShopGachaSectionView::Refresh()
{
    if (!_gachaService)
        return;
    const bool unlocked = IsCurrencyDrawUnlocked();
    // A locked currency draw hides its whole button. The two key buttons are not touched, so key
    // draws stay on offer while the currency draws are locked.
    if (_normalGoldButton)
        SetPartActive(_normalGoldButton->OwnerHandle(), unlocked);
    if (_specialGemButton)
        SetPartActive(_specialGemButton->OwnerHandle(), unlocked);
    // Costs of locked draws are not asked for. Their buttons are hidden, and the Refresh that
    // finds them unlocked writes the price in the same pass.
    if (unlocked)
    {
        ShowCost(_normalGoldButton, NormalGachaId, false);
        ShowCost(_specialGemButton, SpecialGachaId, false);
    }
    ShowCost(_normalKeyButton, NormalGachaId, true);
    ShowCost(_specialKeyButton, SpecialGachaId, true);
}

// A price below 1 leaves the label empty; the draw still takes its tap and the service says why.
void ArkShopGachaSectionView::ShowCost(const Engine::Handle<PriceButtonView>& button, std::int32_t gachaId, bool useKey)
{
    if (!button)
        return;
    // The service is used without a test, so call this only where it is known to be set, as
    // Refresh does after its own check.
    const auto cost = _gachaService->GetDrawCost(gachaId, useKey);
    // A cost of 300 for gacha 1 without a key goes on to be shown as 300 ArkGold. A cost of 0
    // stops here and replaces any earlier amount with empty text.
    if (cost < 1)
    {
        button->SetPrice(Price::Store(std::string()));
        return;
    }
    // The draw's price is written as plain digits.
    button->SetPrice(Price::OfPlainAmount(CostCurrency(gachaId, useKey), cost));
}

// Ends the hold that a successful TryDraw leaves behind. The Refresh matters because the draw may
// have changed costs or the lock state. After Cleanup the call does no more than clear the flag.
void ArkShopGachaSectionView::EndDraw()
{
    _isDrawing = false;
    Refresh();
}

void ArkShopGachaSectionView::Cleanup()
{
    _gachaService = nullptr;
    // A hold left by an unfinished draw must not outlive the service, or the next Initialize would
    // start with draws that ignore their taps.
    _isDrawing = false;
}

void ArkShopGachaSectionView::OnDestroy()
{
    DrawSucceeded.Clear();
    RateRequested.Clear();
}

// The result popup's close releases the hold through EndDraw.
void ArkShopGachaSectionView::TryDraw(std::int32_t gachaId, bool useKey)
{
    // One flag covers all four draws, so while a normal draw is held, a tap on a special draw is
    // ignored too.
    if (!_gachaService || _isDrawing)
        return;
    // Set before the service is called, so that a tap or callback arriving during Draw cannot
    // start a second one.
    _isDrawing = true;
    const auto result = _gachaService->Draw(gachaId, useKey);
    if (!result.Success())
    {
        // A failed draw raises no event, so nobody would call EndDraw for it. The hold has to be
        // released here.
        _isDrawing = false;
        return;
    }
    // The flag is still set when listeners run, and this method does not clear it afterwards.
    DrawSucceeded.Invoke(gachaId);
}

void ArkShopGachaSectionView::OnNormalGoldClicked()
{
    TryDraw(NormalGachaId, false);
}

void ArkShopGachaSectionView::OnNormalKeyClicked()
{
    TryDraw(NormalGachaId, true);
}

void ArkShopGachaSectionView::OnSpecialGemClicked()
{
    TryDraw(SpecialGachaId, false);
}

void ArkShopGachaSectionView::OnSpecialKeyClicked()
{
    TryDraw(SpecialGachaId, true);
}

// Does not look at _isDrawing, so the rates can be opened while a draw is held.
void ArkShopGachaSectionView::OnNormalRateClicked()
{
    RateRequested.Invoke(NormalGachaId);
}

void ArkShopGachaSectionView::OnSpecialRateClicked()
{
    RateRequested.Invoke(SpecialGachaId);
}

} // namespace Quellmark::Ui
