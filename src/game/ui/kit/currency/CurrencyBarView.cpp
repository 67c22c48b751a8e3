/*
 * Hands a list of currencies out to a row of counter views and passes their taps on with the
 * currency. Awake collects the counters once, in child order, and the later calls work on that
 * list, so SetCurrencies has nothing to fill before Awake has run. SetCurrencies settles how many
 * counters are in use, and the lookup behind SetAmount and SetPlusVisible stops at that number.
 */
#include "game/ui/kit/currency/CurrencyBarView.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/currency/CurrencyCounterView.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<CurrencyBarView> registrar{"CurrencyBarView"};
} // namespace

void CurrencyBarView::DescribeReferences(Engine::ReferenceList<CurrencyBarView>& list)
{
    list.Required("counters", &CurrencyBarView::_countersRoot);
}

void CurrencyBarView::Awake()
{
    for (std::size_t i = 0; i < _countersRoot->ChildCount(); ++i)
        if (auto counter = _countersRoot->Child(i)->GetComponent<CurrencyCounterView>())
        {
            counter->Clicked.Add({this, &CurrencyBarView::OnCounterClicked});
            counter->PlusClicked.Add({this, &CurrencyBarView::OnCounterPlusClicked});
            _counters.push_back(counter);
        }
}

void CurrencyBarView::OnDestroy()
{
    for (const auto& counter : _counters)
        if (counter)
        {
            counter->Clicked.Remove({this, &CurrencyBarView::OnCounterClicked});
            counter->PlusClicked.Remove({this, &CurrencyBarView::OnCounterPlusClicked});
        }
}

void CurrencyBarView::SetCurrencies(const std::vector<StageRewardType>& currencies)
{
    // Three currencies on two counters give 2, and the third is dropped; one currency on four
    // counters gives 1, and three are hidden.
    _shown = std::min(currencies.size(), _counters.size());
    for (std::size_t i = 0; i < _counters.size(); ++i)
    {
        const bool shown = i < _shown;
        if (_counters[i]->Owner().IsActiveSelf() != shown)
            _counters[i]->Owner().SetActive(shown);
        if (shown)
            _counters[i]->SetCurrency(currencies[i]);
    }
}

Engine::Handle<CurrencyCounterView> CurrencyBarView::Counter(StageRewardType currency) const
{
    // Hidden counters may still hold an earlier currency, so the search must stop at _shown. If a
    // currency was given twice, the first counter wins.
    for (std::size_t i = 0; i < _shown; ++i)
        if (_counters[i]->Currency() == currency)
            return _counters[i];
    return {};
}

void CurrencyBarView::SetAmount(StageRewardType currency, std::int64_t amount)
{
    // No amount is remembered for a currency without a counter, so it has to be written again
    // after SetCurrencies brings that currency in.
    if (auto counter = Counter(currency))
        counter->SetAmount(amount);
}

void CurrencyBarView::SetPlusVisible(StageRewardType currency, bool visible)
{
    if (auto counter = Counter(currency))
        counter->SetPlusVisible(visible);
}

void CurrencyBarView::OnCounterClicked(StageRewardType currency)
{
    Clicked.InvokeLoggingFailures("CurrencyBar", currency);
}

void CurrencyBarView::OnCounterPlusClicked(StageRewardType currency)
{
    PlusClicked.InvokeLoggingFailures("CurrencyBar", currency);
}

} // namespace Quellmark
