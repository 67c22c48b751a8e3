// The gallery's shop cells: gold sold for gems, a weekly limited stack of keys, a sold-out good, a
// timed package at the store's price with its value and purchases left, and a free weekly package.

#include "gallery/GalleryEntries.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/shop/ShopCellView.h"

#include <array>

namespace Playtest {

namespace {

namespace Keys = Quellmark::LocalizationKeys;

using Quellmark::Price;
using Quellmark::RewardItem;
using Quellmark::ShopCellView;
using Quellmark::StageRewardType;
using Tavrik::Services::MainInstaller;

// For a text with one number in it, such as a count of purchases; the number is handed over as a
// one-element array of format arguments.
std::string Text(std::string_view key, std::int32_t argument)
{
    return MainInstaller::Resolve<Quellmark::ILocalizationService>()->Get(key, std::array{Engine::FormatArg(argument)});
}

std::string Text(std::string_view key)
{
    return MainInstaller::Resolve<Quellmark::ILocalizationService>()->Get(key);
}

RewardItem Reward(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

void Fill(Engine::SceneObject& entry)
{
    const auto cells = entry.GetComponentsInChildren<ShopCellView>();
    // Each cell below is addressed by its position in the template, so the check comes before any
    // of them is touched: with four cells or fewer nothing is filled, not even the first ones.
    if (cells.size() < 5)
        return;
    cells[0]->Icon()->SetData(StageRewardType::Gold, 25000);
    cells[0]->SetTitle(Text(Keys::UiShopTabGold));
    cells[0]->SetPrice(Price::Of(StageRewardType::Gem, 120));

    cells[1]->Icon()->SetData(StageRewardType::RelicKey, 5);
    cells[1]->SetTitle(Text(Keys::UiShopTabRelic));
    // The limit takes two texts, a plain label and a count with 3 put into it by the localization
    // service.
    cells[1]->SetLimit(Text(Keys::UiShopWeeklyLimited), Text(Keys::UiShopWeeklyLimitCount, 3));
    cells[1]->SetPrice(Price::Of(StageRewardType::Gold, 9000));

    cells[2]->Icon()->SetData(StageRewardType::Gem, 50);
    cells[2]->SetTitle(Text(Keys::UiShopTabGem));
    cells[2]->SetPrice(Price::SoldOut());

    // The time comes from the game's time service, and the end is set relative to it, so the
    // package has the same time left at each opening of the entry.
    const auto now = MainInstaller::Resolve<Tavrik::Services::ITimeService>()->DateTimeUtcNow();
    cells[3]->SetTitle(Text(Keys::UiShopGemSectionTitle));
    cells[3]->SetValueText("+300%");
    // The packages show a list of rewards, where the three cells before them set a single icon and
    // amount.
    cells[3]->ShowRewards({Reward(StageRewardType::Gem, 3000), Reward(StageRewardType::Gold, 100000),
                           Reward(StageRewardType::RelicKey, 10)});
    // Two days plus 5 hours, 4 minutes and 3 seconds: filled at noon on the 1st, the cell ends at
    // 17:04:03 on the 3rd.
    cells[3]->ShowEnd(now + Engine::TimeSpan::FromDays(2) + Engine::TimeSpan(5, 4, 3));
    cells[3]->SetPurchasesLeftText(Text(Keys::UiSpecialShopRemainingPurchases, 2));
    // A store price is passed as finished text with its currency sign, unlike the prices above
    // that pair a currency type with an amount.
    cells[3]->SetPrice(Price::Store("₩33,000"));

    cells[4]->SetTitle(Text(Keys::UiShopWeeklyFree));
    cells[4]->SetLimit(Text(Keys::UiShopWeeklyLimited), Text(Keys::UiShopWeeklyLimitCount, 1));
    cells[4]->ShowRewards({Reward(StageRewardType::ReinforcementStone, 20)});
    cells[4]->SetPrice(Price::Free());
}

// Runs during static initialization and stores only the template's name and a pointer to Fill. The
// services are resolved inside Fill, when the entry is opened, and not here.
const GalleryEntries::Registrar Registered{"shop-cells", {.Template = "dev/kit/ShopCells", .Fill = &Fill}};

} // namespace

} // namespace Playtest
