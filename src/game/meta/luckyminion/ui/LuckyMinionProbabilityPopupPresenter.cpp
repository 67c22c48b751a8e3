/*
 * Lists the chances of the board's slots in a popup, one cloned row for each slot with a positive
 * weight. On opening, the presenter takes the slots from the event service, has ListedSlots
 * filter, sort and total them, and then writes an icon, a label and a chance into each row.
 * FormatProbability needs that same total, so the percentages relate to the listed slots alone.
 * The rows are cleared on opening and again on closing.
 */
#include "game/meta/luckyminion/ui/LuckyMinionProbabilityPopupPresenter.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/meta/luckyminion/ui/LuckyMinionViewParts.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"
#include "game/ui/kit/probability/ProbabilityRowColumn.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

#include <algorithm>
#include <tuple>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<LuckyMinionProbabilityPopupPresenter> registrar;
} // namespace

void LuckyMinionProbabilityPopupView::DescribeReferences(Engine::ReferenceList<LuckyMinionProbabilityPopupView>& list)
{
    list.Optional("scroll", &LuckyMinionProbabilityPopupView::_scroll);
    list.Optional("closeButton", &LuckyMinionProbabilityPopupView::_closeButton);
    list.Optional("cellContent", &LuckyMinionProbabilityPopupView::_cellContent);
    list.Optional("cellPrefab", &LuckyMinionProbabilityPopupView::_cellPrefab);
}

// The rows' column is what the scroll drags.
void LuckyMinionProbabilityPopupView::Awake()
{
    LuckyMinionViewParts::HangFromTop(_scroll, _cellContent);
}

// Wraps the same scroll at each call, so the column that OnClosed clears is the one OnOpened
// filled.
ProbabilityRowColumn LuckyMinionProbabilityPopupView::Rows() const
{
    return ProbabilityRowColumn(_scroll);
}

// The frame's background serves as a second close button; OnOpened binds both to the same handler.
Engine::Handle<Engine::Ui::Button> LuckyMinionProbabilityPopupView::BackgroundCloseButton() const
{
    return LuckyMinionViewParts::FrameBackground(Owner());
}

// The total must be above zero, which OnOpened checks before it builds a row. A weight of 5 in
// 2000 gives "0.25%", while 1 in 20000 is 0.005 percent and gives "<0.01%".
std::string LuckyMinionProbabilityPopupPresenter::FormatProbability(std::int32_t weight, std::int64_t totalWeight)
{
    // Converting to float before multiplying avoids both an integer overflow and a division that
    // drops the fraction.
    const float percent = static_cast<float>(weight) * 100.0f / static_cast<float>(totalWeight);
    if (percent < MinDisplayPercent)
        return std::string(ProbabilityUnderMin);
    return Engine::Format(ProbabilityFormat, Engine::FormatValue(percent, "F2"));
}

std::vector<LuckyMinionSlotConfig>
LuckyMinionProbabilityPopupPresenter::ListedSlots(const std::vector<LuckyMinionSlotConfig>& slots,
                                                  std::int64_t& totalWeight)
{
    std::vector<LuckyMinionSlotConfig> kept;
    // The total is an output: it starts from zero here, whatever the caller passed, and is 64 bits
    // wide so that a sum of 32-bit weights has room.
    totalWeight = 0;
    for (const auto& slot : slots)
        if (slot.Weight > 0)
        {
            kept.push_back(slot);
            totalWeight += slot.Weight;
        }
    // The slot index breaks ties because this sort does not keep the order of equal elements.
    // Slots 0, 1 and 2 with weights 50, 10 and 10 come out as 1, 2, 0.
    std::ranges::sort(kept, [](const auto& a, const auto& b) {
        return std::tie(a.Weight, a.SlotIndex) < std::tie(b.Weight, b.SlotIndex);
    });
    return kept;
}

std::string LuckyMinionProbabilityPopupPresenter::LabelOf(const LuckyMinionSlotConfig& slot) const
{
    // The enum's name is the fallback, kept when no service, box or descriptor offers a better
    // one.
    auto name = Engine::EnumToString(slot.RewardType);
    auto amount = slot.RewardAmount;
    // An id of 1 or more marks a random box, whose own name then replaces that of the reward type.
    if (slot.RandomBoxId >= 1)
    {
        // A box counts at least once, so an amount of 0 reads as 1.
        amount = std::max(1, amount);
        if (_randomBoxService && _localizationService)
            if (const auto box = _randomBoxService->TryGetBox(slot.RandomBoxId))
                name = _localizationService->Get(box->NameKey);
    }
    else if (const auto descriptor = CurrencyIconView::TryGetDescriptor(slot.RewardType))
    {
        // A localized name comes first, then the descriptor's plain name.
        if (_localizationService && !descriptor->DisplayNameKey.empty())
            name = _localizationService->Get(descriptor->DisplayNameKey);
        else if (!descriptor->DisplayName.empty())
            name = descriptor->DisplayName;
    }
    return Engine::Format(LabelAmountFormat, name, Engine::FormatValue(amount, "N0"));
}

void LuckyMinionProbabilityPopupPresenter::OnOpened()
{
    // Either service may be null; LabelOf checks them before use.
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    _randomBoxService = MainInstaller::ResolveOrNull<IRandomBoxService>().get();
    auto& view = View();
    Bind(view.CloseButton(), {this, &LuckyMinionProbabilityPopupPresenter::OnCloseClicked});
    Bind(view.BackgroundCloseButton(), {this, &LuckyMinionProbabilityPopupPresenter::OnCloseClicked});
    const auto rows = view.Rows();
    // Clearing comes before the early returns, so a popup that can't be filled shows no old rows.
    rows.Clear();
    auto service = MainInstaller::ResolveOrNull<ILuckyMinionEventService>();
    if (!service || !view.CellPrefab())
        return;
    std::int64_t total = 0;
    const auto slots = ListedSlots(service->GetSlots(), total);
    // No slot has a positive weight, so there is nothing to list and no total to divide by.
    if (total <= 0)
        return;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const auto& slot = slots[i];
        auto copy = rows.CloneRow(view.CellPrefab()->OwnerHandle());
        auto cell = copy ? copy->GetComponent<LuckyMinionProbabilityCellView>()
                         : Engine::Handle<LuckyMinionProbabilityCellView>();
        if (!cell)
            continue;
        if (cell->RewardIcon())
        {
            if (slot.RandomBoxId >= 1)
                cell->RewardIcon()->SetRandomBoxData(slot.RandomBoxId, slot.RewardAmount);
            else
                cell->RewardIcon()->SetData(slot.RewardType, slot.RewardAmount);
        }
        GachaProbabilitySlotData row;
        row.Label = LabelOf(slot);
        // Setup gets only the label and the row's place; the chance is written after it, so that
        // text is the one that stays.
        cell->Setup(row, {}, static_cast<int>(i));
        // The board writes its rarest chances as "<0.01%" where a plain row would write "0.00%".
        SetPlainText(cell->ProbabilityText(), FormatProbability(slot.Weight, total));
    }
    rows.ScrollToTop();
}

void LuckyMinionProbabilityPopupPresenter::OnClosed()
{
    View().Rows().Clear();
}

void LuckyMinionProbabilityPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
