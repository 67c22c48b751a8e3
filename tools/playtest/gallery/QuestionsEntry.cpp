// The gallery's purchase questions, each opened over the gallery as a shop opens it: the confirm
// question for three hundred gems at a price in gold, and the quantity question for a relic bought up
// to ten at a time for gems. Buying from the gallery spends nothing.

#include "gallery/GalleryEntries.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <memory>

namespace Playtest {

namespace {

using Quellmark::DailyShopRewardKind;
using Quellmark::StageRewardType;
using Tavrik::Services::MainInstaller;
using Tavrik::Services::TypeKey;
using Tavrik::UiService::IUiService;
using Tavrik::UiService::PresenterHandle;
using Tavrik::UiService::UiDataRecord;

Engine::Task<PresenterHandle> OpenConfirm(IUiService& ui)
{
    Quellmark::ShopItemConfirmData data;
    data.RewardKind = DailyShopRewardKind::Currency;
    data.RewardType = StageRewardType::Gem;
    data.RewardAmount = 300;
    data.CustomDisplayName = Quellmark::ShopRewardHelper::ResolveDisplayName(
        *MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>(), StageRewardType::Gem);
    data.CostType = StageRewardType::Gold;
    data.CostAmount = 12'000;
    return ui.OpenUiWithDataAsync(TypeKey::Of<Quellmark::ShopItemConfirmPopupPresenter>(),
                                  std::make_shared<UiDataRecord<Quellmark::ShopItemConfirmData>>(std::move(data)));
}

Engine::Task<PresenterHandle> OpenQuantity(IUiService& ui)
{
    Quellmark::ShopItemQuantityData data;
    data.RewardKind = DailyShopRewardKind::Relic;
    data.RewardId = 2;
    data.RewardAmount = 1;
    const auto relic =
        MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>()->TryGetConfig<Quellmark::RelicConfig>(2);
    data.CustomDisplayName = relic ? GalleryText(relic->NameKey) : std::string();
    data.CostType = StageRewardType::Gem;
    data.CostAmount = 50;
    data.MaxQuantity = 10;
    return ui.OpenUiWithDataAsync(TypeKey::Of<Quellmark::ShopItemQuantityPopupPresenter>(),
                                  std::make_shared<UiDataRecord<Quellmark::ShopItemQuantityData>>(std::move(data)));
}

const GalleryEntries::Registrar Confirm{"confirm-question", {.Popup = &OpenConfirm}};
const GalleryEntries::Registrar Quantity{"quantity-question", {.Popup = &OpenQuantity}};

} // namespace

} // namespace Playtest
