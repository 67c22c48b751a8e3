#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Quellmark {

class CommonCurrencyMessagePopupView;
class SpriteHandleScope;

// A message popup with a currency line: the player's balance of `CurrencyType` against
// `RequiredAmount`, as for the price of a paid reset. `None` shows no line.
struct CommonCurrencyMessagePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<CommonCurrencyMessagePopupData> Declared{
        "Quellmark", "CommonCurrencyMessagePopupData"};
    CommonMessagePopupData Common;
    StageRewardType CurrencyType = StageRewardType::None;
    std::int32_t RequiredAmount = 0;
};

// The message popup that asks about a price, with the balance beside it.
class CommonCurrencyMessagePopupPresenter final
    : public Tavrik::UiService::ViewPresenter<CommonMessagePopupView, CommonCurrencyMessagePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CommonCurrencyMessagePopupPresenter> Declared{
        "Quellmark", "CommonCurrencyMessagePopupPresenter"};
    static constexpr std::string_view IconSlot = "currency_icon";

    // The message popup's view, on the root.
    CommonMessagePopupView* MessageView() { return &View(); }

    void Confirm();
    void Cancel();
    void BackgroundTap();

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;
    void OnDestroy() override;

private:
    void ApplyCurrency();
    Engine::Task<> LoadIconAsync(std::string address);

    // The currency line that the template includes, found once; none when it leaves it out.
    Engine::Handle<CommonCurrencyMessagePopupView> _currencyLine;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::shared_ptr<IWalletModel> _walletModel;
};

} // namespace Quellmark
