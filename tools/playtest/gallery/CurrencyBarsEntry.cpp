// The gallery's currency bars: gold, gems, relic keys and Ark cores with a plus on the gems, and the
// tickets and gems of an event.

#include "gallery/GalleryEntries.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/currency/CurrencyBarView.h"

namespace Playtest {

namespace {

using Quellmark::StageRewardType;

void Fill(Engine::SceneObject& entry)
{
    const auto bars = entry.GetComponentsInChildren<Quellmark::CurrencyBarView>();
    if (bars.size() < 2)
        return;
    const auto& four = bars[0];
    four->SetCurrencies(
        {StageRewardType::Gold, StageRewardType::Gem, StageRewardType::RelicKey, StageRewardType::ArkCore});
    four->SetAmount(StageRewardType::Gold, 1234567);
    four->SetAmount(StageRewardType::Gem, 380);
    four->SetAmount(StageRewardType::RelicKey, 12);
    four->SetAmount(StageRewardType::ArkCore, 0);
    for (auto currency : {StageRewardType::Gold, StageRewardType::RelicKey, StageRewardType::ArkCore})
        four->SetPlusVisible(currency, false);
    const auto& two = bars[1];
    two->SetCurrencies({StageRewardType::LuckyMinionTicket, StageRewardType::Gem});
    two->SetAmount(StageRewardType::LuckyMinionTicket, 25);
    two->SetAmount(StageRewardType::Gem, 99999);
}

const GalleryEntries::Registrar Registered{"currency-bars", {.Template = "dev/kit/CurrencyBars", .Fill = &Fill}};

} // namespace

} // namespace Playtest
