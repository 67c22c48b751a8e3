/*
 * Decides whether a level-up can be paid, either reporting the first failing check to the player
 * or answering a bare yes or no; neither function spends anything.
 */
#include "game/contracts/LevelUpCheck.h"

#include "game/contracts/ICurrencyChargeNavigator.h"

namespace Quellmark::Contracts {

bool CheckLevelUp(const LevelUpAsk& ask, const LevelUpRefusalToasts& toasts,
                  const Engine::Callback<void(std::string_view)>& showToast, ICurrencyChargeNavigator* chargeNavigator)
{
    const auto refuse = [&showToast](std::string_view toast) {
        showToast(toast);
        return false;
    };
    if (ask.Level < 1)
        return refuse(toasts.NotOwned);
    if (ask.Level >= ask.MaxLevel)
        return refuse(toasts.AtMaxLevel);
    if (!ask.Cost)
        return false;
    if (ask.HeldItems < ask.Cost->Items)
        return refuse(toasts.ItemsShort);
    // A gold cost of 0 passes without reading the held gold; a cost of 500 with 499 held is a
    // shortage.
    if (ask.Cost->Gold > 0 && ask.HeldGold < ask.Cost->Gold)
    {
        if (chargeNavigator)
            chargeNavigator->ShowInsufficientGuide(ShopSectionKind::Gold);
        return false;
    }
    return true;
}

bool CanPayLevelUp(const LevelUpAsk& ask)
{
    // Cost is tested before it is dereferenced, so a missing cost gives false.
    return ask.Level >= 1 && ask.Level < ask.MaxLevel && ask.Cost && ask.HeldItems >= ask.Cost->Items &&
           ask.HeldGold >= ask.Cost->Gold;
}

} // namespace Quellmark::Contracts
