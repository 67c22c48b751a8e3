#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

class CurrencyCounterView;

// A row of currency counters at the top of a shop or an event: `SetCurrencies` gives the counters of
// its `counters` their currencies in order and hides the rest, and taps on any counter or its plus come
// out of the bar with the currency. A screen writes the amounts from its wallet or service and keeps
// them current.
//
//     <Include template="kit/CurrencyBar" id="currencyBar"/>
class CurrencyBarView final : public Engine::TemplateBound<CurrencyBarView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<CurrencyBarView>& list);

    void SetCurrencies(const std::vector<StageRewardType>& currencies);
    // Does nothing for a currency that the bar does not show.
    void SetAmount(StageRewardType currency, std::int64_t amount);
    void SetPlusVisible(StageRewardType currency, bool visible);
    Engine::Handle<CurrencyCounterView> Counter(StageRewardType currency) const;

    Engine::CallbackList<void(StageRewardType)> Clicked;
    Engine::CallbackList<void(StageRewardType)> PlusClicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCounterClicked(StageRewardType currency);
    void OnCounterPlusClicked(StageRewardType currency);

    Engine::Handle<Engine::SceneObject> _countersRoot;
    std::vector<Engine::Handle<CurrencyCounterView>> _counters;
    std::size_t _shown = 0;
};

} // namespace Quellmark
