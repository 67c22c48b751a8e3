/*
 * Wraps the items built from a box opening in reward popup data; the title key is fixed, so it is
 * the same whatever was drawn.
 */
#include "game/shop/boxes/RandomBoxRewardPopupData.h"

#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::RandomBoxRewardItemBuilder {

RewardPopupData BuildPopupData(const std::vector<RandomBoxOpenResult>& results)
{
    return RewardPopupData{.Rewards = Build(results),
                           .TitleKey = std::string(LocalizationKeys::UiRandomBoxResultTitle),
                           .DescriptionKey = {},
                           .SortingOrder = 0};
}

} // namespace Quellmark::RandomBoxRewardItemBuilder
