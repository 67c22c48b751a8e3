/*
 * Joins the training service, asked for days and quests, and the pass service, asked for tiers and
 * points, to one popup view. Opening resolves the services, binds buttons and messages, builds
 * tabs and milestones, refreshes everything and then starts the animations, which work on the
 * lists already built. Taps go to a service, and broker messages drive the refreshes, which read
 * the state anew, so no copy of the points or reward states is kept here. `_activePointFlies`
 * holds the milestone refresh back while points are in the air, and `_isPurchasing` lets one
 * purchase run at a time.
 */
#include "game/meta/newbie/ui/NewbieTrainingPopupPresenter.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/quests/INewbieTrainingService.h"
#include "game/data/messages/EventMessages.h"
#include "game/meta/newbie/ui/NewbieTrainingMilestoneView.h"
#include "game/meta/newbie/ui/NewbieTrainingQuestItemView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/store/StorePurchase.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/rewards/ClaimedRewardsPopup.h"

#include <algorithm>
#include <array>
#include <exception>

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<NewbieTrainingPopupPresenter> registrar;

// Gives a plain pointer, null when the service is not registered. The resolved handle is dropped
// at once, so the pointer is good only as long as something else keeps the service.
template <typename T>
T* Bound()
{
    return Tavrik::Services::MainInstaller::ResolveOrNull<T>().get();
}

// Indexed by tab from zero, so entry 0 is day 1; the order must follow the days.
constexpr std::array<std::string_view, 7> DayLabelKeys{
    LocalizationKeys::NewbieTrainingDay1, LocalizationKeys::NewbieTrainingDay2, LocalizationKeys::NewbieTrainingDay3,
    LocalizationKeys::NewbieTrainingDay4, LocalizationKeys::NewbieTrainingDay5, LocalizationKeys::NewbieTrainingDay6,
    LocalizationKeys::NewbieTrainingDay7};

} // namespace

// A copy starts without the quests of an opening.
NewbieTrainingPopupPresenter::NewbieTrainingPopupPresenter(const NewbieTrainingPopupPresenter& other)
    : ViewPresenter(other)
{}

// Lower sorts first. Claimed is tested before completed, since a claimed quest may count as
// completed too and must still go to the end.
int NewbieTrainingPopupPresenter::QuestSortScore(bool completed, bool claimed)
{
    if (claimed)
        return 2;
    return completed ? 0 : 1;
}

std::string NewbieTrainingPopupPresenter::BuildMissionDescription(const NewbieTrainingQuestConfig& row,
                                                                  const ILocalizationService* localization)
{
    std::vector<Engine::FormatArg> args;
    // The order of the arguments is part of the contract with the texts: a stage-wave quest passes
    // stage then target, so stage 5 with target 10 gives (5, 10), while another quest passes just
    // (10).
    if (row.TrackingType == NewbieQuestTrackingType::StageWaveClear)
        args.emplace_back(row.StageId);
    args.emplace_back(row.TargetCount);
    std::string format;
    // Without a localization service the key itself serves as the format, so the row shows its key
    // rather than staying blank.
    if (!row.DescriptionKey.empty())
        format = localization ? localization->Get(row.DescriptionKey) : row.DescriptionKey;
    else if (!row.Description.empty())
        format = row.Description;
    else
        return {};
    return Engine::FormatComposite(format, args);
}

// Expects the points in ascending order, as the first tier above the progress ends the search.
// With {10, 20, 30}, progress 5 gives -1, 20 gives 1 because a tier met exactly counts as reached,
// and 30 or more gives 2.
int NewbieTrainingPopupPresenter::CurrentMilestoneIndex(const std::vector<std::int32_t>& requiredPoints,
                                                        std::int32_t progress)
{
    if (requiredPoints.empty())
        return -1;
    for (std::size_t i = 0; i < requiredPoints.size(); ++i)
        if (requiredPoints[i] > progress)
            return static_cast<int>(i) - 1;
    return static_cast<int>(requiredPoints.size()) - 1;
}

std::string NewbieTrainingPopupPresenter::Localized(std::string_view key) const
{
    return _localization ? _localization->Get(key) : std::string(key);
}

void NewbieTrainingPopupPresenter::OnOpened()
{
    _training = Bound<Contracts::INewbieTrainingService>();
    _passes = Bound<Contracts::IPassService>();
    _localization = Bound<ILocalizationService>();
    _iap = Bound<Contracts::IIapService>();
    _toasts = Bound<Contracts::IToastService>();
    // A popup kept loaded may have closed with points still in the air; a count left over would
    // block the milestone refresh in this opening.
    _activePointFlies = 0;
    if (_training)
    {
        // The day change is checked before the day is read, so that an opening after a change
        // selects the new day and unlocks its tab.
        _training->CheckDayChange();
        _selectedDay = _training->CurrentDay();
    }

    // Only the close button closes: a tap beside the popup on its dim does nothing.
    Bind(View().CloseButton(), {this, &NewbieTrainingPopupPresenter::OnCloseClicked});
    Bind(View().PremiumButton(), {this, &NewbieTrainingPopupPresenter::OnPremiumClicked});
    // The day tabs take their callbacks through SetupDayTab and not through Bind, so they need a
    // binding of their own to drop them.
    AddBinding([this] { View().ClearDayTabListeners(); });
    if (auto* iap = _iap)
    {
        iap->SubscribeProductsUpdated({this, &NewbieTrainingPopupPresenter::OnIapProductsUpdated});
        // The binding captures the service pointer itself, so it unsubscribes from the very
        // service it subscribed to, whatever `_iap` holds by then.
        AddBinding([iap, this] {
            iap->UnsubscribeProductsUpdated({this, &NewbieTrainingPopupPresenter::OnIapProductsUpdated});
        });
    }
    auto broker = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    Subscribe<NewbieTrainingProgressUpdatedMessage>(broker, {this, &NewbieTrainingPopupPresenter::OnProgressUpdated});
    Subscribe<PassTierClaimedMessage>(broker, {this, &NewbieTrainingPopupPresenter::OnPassTierClaimed});
    Subscribe<PassTrackUnlockedMessage>(broker, {this, &NewbieTrainingPopupPresenter::OnPassTrackUnlocked});

    View().SetTitle(Localized(LocalizationKeys::NewbieTrainingTitle));
    View().SetDescription(Localized(LocalizationKeys::NewbieTrainingDesc));
    View().SetPremiumTitle(Localized(LocalizationKeys::NewbieTrainingPremiumReward));
    // Without the training or the passes the popup still shows, and closes, with nothing to list.
    if (_training && _passes)
    {
        SetupDayTabs();
        SetupMilestones();
        // Not animated: the bars take their values at once on opening, and only later changes move
        // them.
        RefreshAll(false);
    }
    // The animations come last. The entrance slides the quest rows that RefreshAll has shown, and
    // the intro needs the points that SetupMilestones gave to each milestone.
    View().PlayAppear();
    View().PlayMissionEntrance();
    View().PlayMilestoneScrollIntro(GetCurrentMilestoneIndex());
}

void NewbieTrainingPopupPresenter::OnClosed()
{
    // The rows are read from the training service again on the next refresh, so nothing is kept
    // between openings.
    _missions.clear();
}

void NewbieTrainingPopupPresenter::OnCloseClicked()
{
    Close(false);
}

void NewbieTrainingPopupPresenter::SetupDayTabs()
{
    // Tabs count from 0 and days from 1, so on day 3 the tabs 0, 1 and 2 are unlocked and tab 3 is
    // the first locked one. A tab beyond the seventh gets an empty label.
    const auto current = _training->CurrentDay();
    for (std::size_t i = 0; i < View().DayTabCount(); ++i)
    {
        const auto label = i < DayLabelKeys.size() ? Localized(DayLabelKeys[i]) : std::string();
        View().SetupDayTab(i, label, static_cast<std::int32_t>(i) < current, {this, [this, i] { OnDayTabClicked(i); }});
    }
}

void NewbieTrainingPopupPresenter::SetupMilestones()
{
    const auto tiers = _passes->GetTiers(PassId);
    // The view builds its milestones once and hands back the same ones later, but each opening
    // sets them up again from the current tiers.
    const auto& views = View().BuildMilestones(tiers.size());
    // Each bar starts where the tier before ends: with tiers at 10 and 30 points, the first runs
    // from 0 to 10 and the second from 10 to 30. The view may return fewer milestones than asked
    // for, hence both bounds.
    for (std::size_t i = 0; i < tiers.size() && i < views.size(); ++i)
        if (views[i])
            views[i]->Setup(tiers[i].TierIndex, tiers[i].RequiredProgress, i == 0 ? 0 : tiers[i - 1].RequiredProgress,
                            i + 1 == tiers.size(), tiers[i].Rewards,
                            {this, &NewbieTrainingPopupPresenter::OnMilestoneRewardClicked});
}

void NewbieTrainingPopupPresenter::RefreshAll(bool animateMilestones)
{
    // Day 1 is tab 0. The clamp keeps a day of 0 from becoming -1, which would turn into a huge
    // index and leave no tab selected.
    View().SetDayTabSelected(static_cast<std::size_t>(std::max(0, _selectedDay - 1)));
    RefreshMissionList();
    RefreshMilestones(animateMilestones);
    RefreshPremiumButton();
}

int NewbieTrainingPopupPresenter::GetQuestSortScore(std::int32_t questId) const
{
    return QuestSortScore(_training->IsQuestCompleted(questId), _training->IsQuestClaimed(questId));
}

// A strict ordering, as the sort demands: equal scores fall back to the lower id, so the list
// keeps a steady order between refreshes. A claimed quest 3, a quest 4 under way and a claimable
// quest 5 come out as 5, 4, 3.
bool NewbieTrainingPopupPresenter::CompareQuests(const NewbieTrainingQuestConfig& a,
                                                 const NewbieTrainingQuestConfig& b) const
{
    const auto scoreA = GetQuestSortScore(a.Id);
    const auto scoreB = GetQuestSortScore(b.Id);
    return scoreA != scoreB ? scoreA < scoreB : a.Id < b.Id;
}

void NewbieTrainingPopupPresenter::RefreshMissionList()
{
    // The sorted rows are kept in the member because BindMissionItem looks them up by the index
    // the view passes; sort before showing, or rows and items would not match.
    _missions = _training->GetQuestsByDay(_selectedDay);
    std::ranges::sort(_missions, [this](const auto& a, const auto& b) { return CompareQuests(a, b); });
    View().ShowMissions(_missions.size(),
                        [this](NewbieTrainingQuestItemView& item, std::size_t index) { BindMissionItem(item, index); });
}

void NewbieTrainingPopupPresenter::BindMissionItem(NewbieTrainingQuestItemView& item, std::size_t index)
{
    const auto& row = _missions[index];
    item.Bind(BuildMissionDescription(row, _localization), _training->GetQuestProgress(row.Id), row.TargetCount,
              row.PassPoint, _training->IsQuestCompleted(row.Id), _training->IsQuestClaimed(row.Id), row.Id,
              {this, &NewbieTrainingPopupPresenter::OnQuestClaimClicked});
}

void NewbieTrainingPopupPresenter::OnDayTabClicked(std::size_t index)
{
    if (!_training)
        return;
    const auto day = static_cast<std::int32_t>(index) + 1;
    // The service is asked again rather than the tab's state, so a day that has opened since the
    // popup did can be chosen although its tab was set up as locked.
    if (_training->CurrentDay() >= day)
    {
        // A tap on the day already shown must not rebuild the list, which would scroll it back and
        // replay the entrance.
        if (day == _selectedDay)
            return;
        _selectedDay = day;
        RefreshMissionList();
        View().SetDayTabSelected(index);
        View().PlayMissionEntrance();
        return;
    }
    if (_toasts)
        _toasts->Show(Engine::Format(Localized(LocalizationKeys::NewbieTrainingDayLocked), day), ToastSeconds);
}

int NewbieTrainingPopupPresenter::GetCurrentMilestoneIndex() const
{
    // The views stay from an earlier opening; without the passes there is no progress to place.
    const auto& views = View().MilestoneViews();
    if (views.empty() || !_passes)
        return -1;
    std::vector<std::int32_t> required;
    // A missing view still adds an entry, with 0 points, so that an index into this list is also
    // an index into the views.
    for (const auto& view : views)
        required.push_back(view ? view->RequiredPoints() : 0);
    return CurrentMilestoneIndex(required, _passes->GetCurrentProgress(PassId));
}

Engine::Handle<Engine::Ui::RectTransform> NewbieTrainingPopupPresenter::GetPointFlyTarget() const
{
    const auto index = GetCurrentMilestoneIndex();
    const auto& views = View().MilestoneViews();
    // An index of -1 means no milestone has been reached yet. The empty handle then leaves the
    // choice to the view, which may have a target of its own and otherwise skips the flight.
    if (index < 0 || !views[static_cast<std::size_t>(index)])
        return {};
    return views[static_cast<std::size_t>(index)]->FlyTargetRect();
}

// The source and the target are taken before the claim, which moves the points and refreshes the list.
void NewbieTrainingPopupPresenter::OnQuestClaimClicked(NewbieTrainingQuestItemView* item, std::int32_t questId)
{
    if (!_training)
        return;
    const auto source = item ? item->TryCaptureFlySource() : std::nullopt;
    const auto target = GetPointFlyTarget();
    // Counted before the claim: a progress message sent during the claim runs RefreshAll, and its
    // milestone refresh has to find the flight already pending or the track would move before the
    // points land.
    if (source)
        ++_activePointFlies;
    // A claim without a flight source starts no flight, so the track then follows the messages
    // directly. A refused claim takes back the flight counted above.
    if (_training->TryClaimQuest(questId))
    {
        if (source)
            PlayPointFlyThenRefreshAsync(source->WorldPosition, source->Icon, source->Size, target);
    }
    else if (source)
        _activePointFlies = std::max(0, _activePointFlies - 1);
}

Engine::Task<>
NewbieTrainingPopupPresenter::PlayPointFlyThenRefreshAsync(Engine::Vector3 start,
                                                           Engine::Handle<Engine::Ui::Image> sprite, float size,
                                                           Engine::Handle<Engine::Ui::RectTransform> target)
{
    // The failure is kept and thrown again at the end, because the flight must be taken off the
    // count however it ended. A cancelled flight counts as landed and is not an error.
    std::exception_ptr failure;
    try
    {
        co_await View().PlayPointFlyAsync(start, std::move(sprite), size, std::move(target));
    }
    catch (const Engine::CancelledError&)
    {}
    catch (...)
    {
        failure = std::current_exception();
    }
    // Clamped at 0, since a flight from an earlier opening can end after OnOpened has reset the
    // count.
    _activePointFlies = std::max(0, _activePointFlies - 1);
    // With two flights in the air the first landing lowers the count to 1 and refreshes nothing;
    // the second brings it to 0 and moves the track for both claims together.
    if (_activePointFlies == 0 && IsOpen())
        RefreshMilestones(true);
    if (failure)
        std::rethrow_exception(failure);
}

void NewbieTrainingPopupPresenter::RefreshMilestones(bool animate)
{
    // Nothing is lost by returning during a flight, as the last landing calls this again and reads
    // the progress then.
    if (_activePointFlies > 0 || !_passes)
        return;
    const auto tiers = _passes->GetTiers(PassId);
    const auto progress = _passes->GetCurrentProgress(PassId);
    const auto& views = View().MilestoneViews();
    // Tier and view are paired by position, the same pairing SetupMilestones made.
    for (std::size_t i = 0; i < tiers.size() && i < views.size(); ++i)
        if (views[i])
        {
            views[i]->ApplyProgress(progress, animate);
            views[i]->ApplyRewardStates(tiers[i].Rewards);
        }
}

void NewbieTrainingPopupPresenter::OnMilestoneRewardClicked(std::int32_t tierIndex, std::int32_t trackIndex)
{
    if (!_passes)
        return;
    // The claim fills in what the random boxes gave; the popup opens only on success, so a refused
    // claim shows nothing.
    std::vector<RandomBoxOpenResult> boxResults;
    if (_passes->TryClaim(PassId, tierIndex, trackIndex, boxResults) == PassClaimResult::Success)
        ShowRewardPopupAsync(tierIndex, trackIndex, std::move(boxResults));
}

// Rebuilds what the claim gave from the tier's snapshot, keeping the rewards of the claimed track.
// The tier is looked up by its TierIndex, not by its position; an unknown one gives an empty list.
std::vector<RewardItem> NewbieTrainingPopupPresenter::CollectClaimedRewards(std::int32_t tierIndex,
                                                                            std::int32_t trackIndex) const
{
    std::vector<RewardItem> items;
    const auto tiers = _passes->GetTiers(PassId);
    auto tier = std::ranges::find(tiers, tierIndex, &PassTierSnapshot::TierIndex);
    if (tier == tiers.end())
        return items;
    for (const auto& reward : tier->Rewards)
    {
        if (reward.TrackIndex != trackIndex)
            continue;
        RewardItem item;
        item.Amount = reward.RewardAmount;
        // Exactly one kind is set per item, the box before the unit and the unit before the plain
        // type. A reward with box id 3 and unit id 7 becomes an item for box 3 alone; ids below 1
        // count as not set.
        if (reward.RandomBoxId >= 1)
            item.RandomBoxId = reward.RandomBoxId;
        else if (reward.UnitConfigId >= 1)
            item.UnitConfigId = reward.UnitConfigId;
        else
            item.Type = reward.RewardType;
        items.push_back(item);
    }
    return items;
}

// A unit was given inside the claim: the claimed rewards' popup shows it with the rest, giving nothing.
Engine::Task<> NewbieTrainingPopupPresenter::ShowRewardPopupAsync(std::int32_t tierIndex, std::int32_t trackIndex,
                                                                  std::vector<RandomBoxOpenResult> boxResults)
{
    co_await ClaimedRewardsPopup::ShowAsync(Bound<Tavrik::UiService::IUiService>(),
                                            CollectClaimedRewards(tierIndex, trackIndex), std::move(boxResults),
                                            std::string(LocalizationKeys::NewbieTrainingCongrats));
}

void NewbieTrainingPopupPresenter::RefreshPremiumButton()
{
    if (!_passes)
        return;
    const bool unlocked = _passes->IsTrackUnlocked(PassId, PremiumTrackIndex);
    // The fallback stays when the store service or the product id is missing or the price is still
    // empty. For an unlocked track the label does not matter, as the view hides the price.
    std::string label(PriceFallback);
    if (!unlocked && _iap)
        if (auto product = _passes->TryGetTrackIapProductId(PassId, PremiumTrackIndex))
            if (auto price = _iap->GetLocalizedPrice(*product); !price.empty())
                label = std::move(price);
    View().SetPremiumState(unlocked, label);
}

void NewbieTrainingPopupPresenter::OnPremiumClicked()
{
    if (!_passes || _passes->IsTrackUnlocked(PassId, PremiumTrackIndex))
        return;
    // A track that needs a store purchase goes on to the store, one unlocked on the spot refreshes
    // the popup here, and any other result leaves it as it is.
    switch (_passes->TryUnlockTrack(PassId, PremiumTrackIndex))
    {
    case PassTrackUnlockResult::RequiresIap: StartPremiumPurchaseAsync(); break;
    case PassTrackUnlockResult::Success:
        RefreshPremiumButton();
        RefreshMilestones(true);
        break;
    default: break;
    }
}

// The purchase's fulfilment unlocks the track through the pass service, whose message refreshes the popup.
Engine::Task<> NewbieTrainingPopupPresenter::StartPremiumPurchaseAsync()
{
    // Product and store are copied into locals, which live in the coroutine's frame across the
    // awaits below.
    auto product = _passes->TryGetTrackIapProductId(PassId, PremiumTrackIndex);
    auto* store = _iap;
    if (_isPurchasing || !product || !store)
        co_return;
    // Set before the first await: the popup can take another tap while this is suspended, and that
    // tap must find the purchase already running.
    _isPurchasing = true;
    auto* ui = Bound<Tavrik::UiService::IUiService>();
    std::exception_ptr failure;
    try
    {
        // Without a UI service the purchase still goes ahead, just with no spinner.
        if (ui)
            co_await ui->OpenUiAsync<LoadingSpinnerPopupPresenter>();
        co_await StorePurchase::BuyAsync(store, *product, _toasts, _localization);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    // Reached on success and on failure alike, since the catch above only stores the exception.
    // Otherwise a throwing purchase would leave the spinner up and the flag set, and every later
    // purchase would return at once.
    if (ui)
        ui->CloseUi<LoadingSpinnerPopupPresenter>();
    _isPurchasing = false;
    // A purchase that failed, also by throwing, still shows the button as the store left it.
    if (IsOpen())
    {
        RefreshPremiumButton();
        RefreshMilestones(true);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void NewbieTrainingPopupPresenter::OnProgressUpdated(const NewbieTrainingProgressUpdatedMessage&)
{
    // A progress change can also reorder the quests, so the whole popup is refreshed and not only
    // the milestones.
    RefreshAll(true);
}

void NewbieTrainingPopupPresenter::OnPassTierClaimed(const PassTierClaimedMessage& message)
{
    // Other passes send the same message; only the newbie pass concerns this popup.
    if (message.PassId == PassId)
        RefreshMilestones(true);
}

void NewbieTrainingPopupPresenter::OnPassTrackUnlocked(const PassTrackUnlockedMessage& message)
{
    if (message.PassId != PassId)
        return;
    RefreshPremiumButton();
    RefreshMilestones(true);
}

void NewbieTrainingPopupPresenter::OnIapProductsUpdated()
{
    // Prices can arrive after the popup has opened, and this replaces the fallback label then.
    if (IsOpen())
        RefreshPremiumButton();
}

} // namespace Quellmark
