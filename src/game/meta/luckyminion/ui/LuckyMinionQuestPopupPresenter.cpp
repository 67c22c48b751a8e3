/*
 * Shows the event's quests as a list of rows cloned from one template and pays out their tickets.
 * On opening, the presenter finds the quest service, binds the buttons, lets the service do its
 * daily reset and then builds the rows from sorted snapshots. A tap on a row's claim or on the
 * claim of all goes to the service; if it succeeds, the whole list is built anew, the claim-all
 * button is refreshed and a reward popup shows the tickets. Rows hold no live link to a quest, so
 * a change in the service shows up only after another build.
 */
#include "game/meta/luckyminion/ui/LuckyMinionQuestPopupPresenter.h"

#include "game/meta/luckyminion/ui/LuckyMinionViewParts.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/ILuckyMinionQuestService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Keys = LocalizationKeys;

namespace {
const Tavrik::UiService::PresenterRegistrar<LuckyMinionQuestPopupPresenter> registrar;
const Engine::TemplateClassRegistrar<LuckyMinionQuestCellView> cellRegistrar{"LuckyMinionQuestCellView"};
} // namespace

// Every part is optional, so a template may leave some out. Code that calls through one of these
// handles has to test it first, as Bind does.
void LuckyMinionQuestCellView::DescribeReferences(Engine::ReferenceList<LuckyMinionQuestCellView>& list)
{
    list.Optional("descriptionText", &LuckyMinionQuestCellView::_descriptionText);
    list.Optional("progressText", &LuckyMinionQuestCellView::_progressText);
    list.Optional("progressBar", &LuckyMinionQuestCellView::_progressBar);
    list.Optional("rewardIcon", &LuckyMinionQuestCellView::_rewardIcon);
    list.Optional("claimButton", &LuckyMinionQuestCellView::_claimButton);
    list.Optional("claimButtonLabel", &LuckyMinionQuestCellView::_claimButtonLabel);
    list.Optional("claimedBadge", &LuckyMinionQuestCellView::_claimedBadge);
}

// Claimed is tested first, so a quest with both flags set reads as claimed.
std::string_view LuckyMinionQuestCellView::ResolveButtonKey(bool claimed, bool canClaim)
{
    return claimed    ? Keys::LuckyMinionClaimed
           : canClaim ? Keys::LuckyMinionQuestClaim
                      : Keys::LuckyMinionQuestInProgress;
}

// Gives an empty handle for a missing label, which is why callers test the result. A label that
// already has the component gets the same one back, so binding a cell again does not stack a
// second one on it.
Engine::Handle<LocalizedTextView> LuckyMinionQuestCellView::LocalizedOn(const Engine::Handle<Engine::Ui::Label>& label)
{
    if (!label)
        return {};
    auto localized = label->Owner().GetComponent<LocalizedTextView>();
    if (!localized)
    {
        localized = label->Owner().AddComponent<LocalizedTextView>();
        localized->SetLabel(label);
    }
    return localized;
}

void LuckyMinionQuestCellView::Bind(const Contracts::LuckyMinionQuestSnapshot& snapshot)
{
    const auto& config = snapshot.Config;
    _questId = config.Id;
    // A goal of 0 or less counts as 1 here, which keeps the bar's division below away from zero.
    // With goal 0 and progress 0 the text is "0/1" and the bar stands at 0.
    const auto required = std::max(config.RequiredValue, 1);
    if (auto description = LocalizedOn(_descriptionText))
    {
        description->SetKey(config.DescriptionKey);
        // The goal as written, 0 included, where the count below shows at least 1.
        description->SetFormatArgs({Engine::FormatArg(config.RequiredValue)});
    }
    // Progress past the goal is cut to the goal: 7 of 5 shows "5/5" with a full bar, while 3 of 5
    // shows "3/5" with the bar at 0.6.
    const auto shown = std::min(snapshot.Progress, required);
    SetPlainText(_progressText, std::to_string(shown) + "/" + std::to_string(required));
    if (_progressBar)
        _progressBar->SetValueWithoutNotify(static_cast<float>(shown) / static_cast<float>(required));
    if (_rewardIcon)
        _rewardIcon->SetData(StageRewardType::LuckyMinionTicket, config.TicketReward);
    if (_claimButton)
        _claimButton->SetInteractable(snapshot.CanClaim);
    SetPartActive(_claimedBadge, snapshot.Claimed);
    if (auto label = LocalizedOn(_claimButtonLabel))
        label->SetKey(std::string(ResolveButtonKey(snapshot.Claimed, snapshot.CanClaim)));
}

void LuckyMinionQuestPopupView::DescribeReferences(Engine::ReferenceList<LuckyMinionQuestPopupView>& list)
{
    list.Optional("closeButton", &LuckyMinionQuestPopupView::_closeButton);
    list.Optional("claimAllButton", &LuckyMinionQuestPopupView::_claimAllButton);
    list.Optional("scrollRect", &LuckyMinionQuestPopupView::_scrollRect);
    list.Optional("questListContent", &LuckyMinionQuestPopupView::_questListContent);
    list.Optional("questCellPrefab", &LuckyMinionQuestPopupView::_questCellPrefab);
}

void LuckyMinionQuestPopupView::Awake()
{
    LuckyMinionViewParts::HangFromTop(_scrollRect, _questListContent);
}

Engine::Handle<Engine::Ui::Button> LuckyMinionQuestPopupView::DimBackground() const
{
    return LuckyMinionViewParts::FrameBackground(Owner());
}

void LuckyMinionQuestPopupView::SetClaimAllInteractable(bool interactable)
{
    if (_claimAllButton)
        _claimAllButton->SetInteractable(interactable);
}

// Called on opening only. The rebuild after a claim does not call it, so claiming does not send
// the player back to the top from here.
void LuckyMinionQuestPopupView::ResetScrollToTop()
{
    if (_scrollRect)
        _scrollRect->SetVerticalPosition(1.0f);
}

std::int32_t LuckyMinionQuestPopupPresenter::GetSortOrder(const Contracts::LuckyMinionQuestSnapshot& quest)
{
    return quest.CanClaim ? 0 : quest.Claimed ? 2 : 1;
}

std::vector<Contracts::LuckyMinionQuestSnapshot>
LuckyMinionQuestPopupPresenter::SortForDisplay(std::vector<Contracts::LuckyMinionQuestSnapshot> quests)
{
    // The sort is not stable, but the quest id inside the comparison settles equal ranks, so the
    // same quests come out in the same order at each build.
    std::ranges::sort(quests, &LuckyMinionQuestPopupPresenter::CompareByState);
    return quests;
}

// Tuples compare the rank first and the id second: a claimable quest 9 is (0, 9) and comes before
// quest 2 in progress, (1, 2), which comes before claimed quest 1, (2, 1).
bool LuckyMinionQuestPopupPresenter::CompareByState(const Contracts::LuckyMinionQuestSnapshot& a,
                                                    const Contracts::LuckyMinionQuestSnapshot& b)
{
    return std::tuple(GetSortOrder(a), a.Config.Id) < std::tuple(GetSortOrder(b), b.Config.Id);
}

void LuckyMinionQuestPopupPresenter::OnOpened()
{
    // May be null. The click handlers test it again, because the buttons are bound below even
    // without a service so that the popup can still be closed.
    _questService = MainInstaller::ResolveOrNull<Contracts::ILuckyMinionQuestService>().get();
    auto& view = View();
    Bind(view.CloseButton(), {this, &LuckyMinionQuestPopupPresenter::OnCloseClicked});
    Bind(view.DimBackground(), {this, &LuckyMinionQuestPopupPresenter::OnCloseClicked});
    Bind(view.ClaimAllButton(), {this, &LuckyMinionQuestPopupPresenter::OnClaimAllClicked});
    if (!_questService)
        return;
    // Must come before the list and the claim-all state are read, or both could show the quests as
    // they stood before the reset.
    _questService->CheckDailyReset();
    BuildList();
    view.SetClaimAllInteractable(_questService->HasClaimable());
    view.ResetScrollToTop();
}

void LuckyMinionQuestPopupPresenter::OnClosed()
{
    ClearCells();
}

void LuckyMinionQuestPopupPresenter::OnCloseClicked()
{
    Close();
}

void LuckyMinionQuestPopupPresenter::ClearCells()
{
    for (const auto& cell : _cells)
        if (cell)
            cell->Owner().Destroy();
    _cells.clear();
}

void LuckyMinionQuestPopupPresenter::BuildList()
{
    // Old rows go before the template and container are tested, so an early return leaves an empty
    // list and not a stale one.
    ClearCells();
    auto& view = View();
    if (!view.QuestCellPrefab() || !view.QuestListContent())
        return;
    const auto quests = SortForDisplay(_questService->GetQuests());
    for (std::size_t i = 0; i < quests.size(); ++i)
    {
        auto copy = Engine::SceneObject::Clone(view.QuestCellPrefab()->OwnerHandle(), view.QuestListContent());
        // Each row is known by its place ("quest0" the first shown), not by the template's id.
        copy->SetId("quest" + std::to_string(i));
        auto cell = copy->GetComponent<LuckyMinionQuestCellView>();
        // A copy without the cell component cannot be bound, so it is removed at once. Its place
        // number is used up all the same, and the next row keeps its own index.
        if (!cell)
        {
            copy->Destroy();
            continue;
        }
        cell->Bind(quests[i]);
        if (cell->RewardIcon())
        {
            CurrencyDetailBinder::Bind(cell->RewardIcon().TryGet());
            RandomBoxDetailIconBinder::Bind(cell->RewardIcon().TryGet());
        }
        // The id is captured by value because the sorted snapshots are local to this call and gone
        // by the time of a tap.
        const auto questId = cell->QuestId();
        if (cell->ClaimButton())
            cell->ClaimButton()->AddListener({this, [this, questId] { OnCellClaimClicked(questId); }});
        // Switched on last, once texts, icon and listener are in place.
        copy->SetActive(true);
        _cells.push_back(cell);
    }
}

void LuckyMinionQuestPopupPresenter::OnCellClaimClicked(std::int32_t questId)
{
    if (!_questService)
        return;
    // TryClaim only tells whether the claim worked, so the amount is read from the snapshot
    // beforehand. It stays 0 if the id is no longer among the quests, and ShowReward then shows
    // nothing.
    std::int32_t tickets = 0;
    for (const auto& quest : _questService->GetQuests())
        if (quest.Config.Id == questId)
        {
            tickets = quest.Config.TicketReward;
            break;
        }
    if (!_questService->TryClaim(questId))
        return;
    // This destroys the cell whose button raised the tap. The id came in by value, so nothing here
    // reads from that cell.
    BuildList();
    View().SetClaimAllInteractable(_questService->HasClaimable());
    ShowReward(tickets);
}

void LuckyMinionQuestPopupPresenter::OnClaimAllClicked()
{
    if (!_questService)
        return;
    // An empty result means no claim was made and leaves the list alone. Otherwise the value is
    // the ticket sum, shown as one reward and not one popup a quest.
    const auto paid = _questService->TryClaimAll();
    if (!paid)
        return;
    BuildList();
    View().SetClaimAllInteractable(_questService->HasClaimable());
    ShowReward(*paid);
}

void LuckyMinionQuestPopupPresenter::ShowReward(std::int32_t tickets)
{
    if (tickets < 1)
        return;
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    RewardPopupData data;
    RewardItem item;
    item.Type = StageRewardType::LuckyMinionTicket;
    item.Amount = tickets;
    data.Rewards.push_back(item);
    (void)ui->OpenUiAsync<RewardPopupPresenter>(std::move(data));
}

} // namespace Quellmark::Ui
