/*
 * Drives the popup between the quest service and the view. Opening resolves the services, checks
 * for a new day, subscribes to the quest messages and builds the list; from then on claims go to
 * the service, and its messages bring back the new points, counts or day. The list of cells is the
 * shared state: a claimed cell leaves it before sliding out, and a rebuild destroys what is still
 * in it. The list layout and the entry slides take turns at placing the cells, with a flag and a
 * generation number telling a finished animation whether it may still switch the layout on.
 */
#include "game/meta/quests/ui/DailyQuestPopupPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/core/DateTime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/quests/IDailyQuestService.h"
#include "game/data/messages/EventMessages.h"
#include "game/meta/quests/ui/DailyQuestCellView.h"
#include "game/meta/quests/ui/MilestoneBoxView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<DailyQuestPopupPresenter> registrar;

// Returns a bare pointer, or null when nothing is bound. The temporary owner is gone on return, so
// the pointer stays valid only while something else keeps the service alive.
template <typename T>
T* Bound()
{
    return Tavrik::Services::MainInstaller::ResolveOrNull<T>().get();
}

RewardItem Reward(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

} // namespace

// A copy starts without the cells of an opening.
DailyQuestPopupPresenter::DailyQuestPopupPresenter(const DailyQuestPopupPresenter& other)
    : ViewPresenter(other)
{}

void DailyQuestPopupPresenter::OnOpened()
{
    _quests = Bound<Contracts::IDailyQuestService>();
    _time = Bound<Tavrik::Services::ITimeService>();
    _localization = Bound<ILocalizationService>();
    // Whatever is bound, the popup closes.
    Bind(View().CloseButton(), {this, &DailyQuestPopupPresenter::CloseClicked});
    Bind(View().DimBackground(), {this, &DailyQuestPopupPresenter::CloseClicked});
    // Without the quest service the popup stays open but empty; the handlers bound above already
    // let it close.
    if (!_quests)
        return;
    // Comes before the subscriptions and the building of the list, so a day that turned while the
    // popup was closed is already reset when the cells are made, and no second build follows from
    // the reset message.
    _quests->CheckReset();

    for (const auto& box : View().MilestoneBoxes())
        box->SetTooltip(false);
    Listen(Engine::Handle<ScrollDragSkipNotifier>(View().QuestScrollDragNotifier()), &ScrollDragSkipNotifier::DragBegan,
           {this, &DailyQuestPopupPresenter::SkipEntryAnimation});
    auto broker = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    Subscribe<DailyQuestClaimedMessage>(broker, {this, &DailyQuestPopupPresenter::OnQuestClaimed});
    Subscribe<DailyQuestProgressMessage>(broker, {this, &DailyQuestPopupPresenter::OnQuestProgress});
    Subscribe<DailyQuestResetMessage>(broker, {this, &DailyQuestPopupPresenter::OnQuestReset});
    if (auto tick = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>())
        OnUpdate(tick, {this, &DailyQuestPopupPresenter::UpdateCountdown});

    BuildQuestList(true);
    RefreshMilestoneBoxes();
    // The animated call starts counting from the number on the label, so setting it to 0 first
    // makes each opening count up from zero, not from the last total shown.
    View().SetPoint(0, MaxPoint);
    View().SetPointAnimatedAsync(_quests->TotalPoint(), MaxPoint);
    // The popup is kept loaded between openings, so the old seconds must be forgotten; otherwise a
    // reopening could skip the first draw or take the jump for a new day.
    _lastDisplayedSeconds = -1;
    UpdateCountdown(0);
}

// Clearing the flag makes an entry animation that is still being awaited end at its check, without
// touching the layout.
void DailyQuestPopupPresenter::OnClosed()
{
    UiAnimationUtility::KillAll(this);
    _isEntryAnimating = false;
    DestroyCells();
}

void DailyQuestPopupPresenter::CloseClicked()
{
    Close();
}

// Searches the table by id and returns null for an unknown one. The pointer leads into the
// service's own list, so it is meant for immediate use.
const DailyQuestConfig* DailyQuestPopupPresenter::FindQuest(std::int32_t questId) const
{
    const auto& quests = _quests->GetAllQuests();
    auto found = std::ranges::find(quests, questId, &DailyQuestConfig::Id);
    return found == quests.end() ? nullptr : &*found;
}

// Skips handles whose cell has been destroyed, and returns an empty handle when no cell shows the
// quest, for example after it was claimed and slid out.
Engine::Handle<DailyQuestCellView> DailyQuestPopupPresenter::FindCell(std::int32_t questId) const
{
    auto found =
        std::ranges::find_if(_cells, [questId](const auto& cell) { return cell && cell->QuestId() == questId; });
    return found == _cells.end() ? Engine::Handle<DailyQuestCellView>() : *found;
}

// The listeners are removed before the object is destroyed, so a click can no longer reach the
// popup through a cell that is going away.
void DailyQuestPopupPresenter::DestroyCells()
{
    for (auto& cell : _cells)
        if (cell)
        {
            if (cell->CellButton())
                cell->CellButton()->RemoveAllListeners();
            cell->Owner().Destroy();
        }
    _cells.clear();
}

// Claimable first, then under way, then claimed; by id within each.
void DailyQuestPopupPresenter::BuildQuestList(bool animateEntry)
{
    // An entry animation cut short by this rebuild may have left the layout off, and the new cells
    // need it to be placed.
    View().SetQuestListLayoutEnabled(true);
    DestroyCells();
    // A copy, because the service returns a reference to its own list and the sort must not
    // reorder that.
    auto quests = _quests->GetAllQuests();
    auto rank = [this](const DailyQuestConfig& quest) {
        return _quests->IsQuestClaimable(quest.Id) ? 0 : (_quests->IsQuestClaimed(quest.Id) ? 2 : 1);
    };
    // The id breaks ties, which keeps the order the same at each build. With quest 1 claimed, 2
    // under way, and 3 and 5 claimable, the list reads 3, 5, 2, 1.
    std::ranges::sort(quests, [&](const DailyQuestConfig& a, const DailyQuestConfig& b) {
        const auto ra = rank(a);
        const auto rb = rank(b);
        return ra != rb ? ra < rb : a.Id < b.Id;
    });
    const auto& prefab = View().QuestCellPrefab();
    for (const auto& quest : quests)
    {
        auto object = Engine::SceneObject::Clone(prefab->OwnerHandle(), View().QuestListContent());
        auto cell = object->GetComponent<DailyQuestCellView>();
        if (!cell)
            continue;
        object->SetId("questCell" + std::to_string(quest.Id));
        cell->SetQuestId(quest.Id);
        // Without a localization service the description key itself is shown.
        cell->SetQuestInfo(_localization ? _localization->Get(quest.DescriptionKey) : quest.DescriptionKey,
                           quest.RewardPoint, _quests->GetQuestProgress(quest.Id), quest.TargetCount);
        cell->SetState(_quests->IsQuestClaimable(quest.Id), _quests->IsQuestClaimed(quest.Id));
        // The id is copied into the handler, since the loop's row belongs to the local copy of the
        // list and is gone when a click comes.
        if (cell->CellButton())
            cell->CellButton()->AddListener({this, [this, id = quest.Id] { OnCellClicked(id); }});
        object->SetActive(true);
        _cells.push_back(cell);
    }
    if (animateEntry)
        PlayEntryAnimation();
}

void DailyQuestPopupPresenter::PlayEntryAnimation()
{
    if (_cells.empty())
        return;
    // The layout first puts each cell in its final place and is then switched off, so that it does
    // not pull the cells back while they slide.
    View().RebuildQuestListLayoutImmediate();
    View().SetQuestListLayoutEnabled(false);
    _isEntryAnimating = true;
    // The new number makes any earlier run that is still waiting out of date.
    RunEntryAnimationAsync(++_entryGeneration);
}

Engine::Task<> DailyQuestPopupPresenter::RunEntryAnimationAsync(std::uint32_t generation)
{
    std::vector<Engine::Task<>> slides;
    // The delay grows by 0.06 s per cell: the fourth (index 3) starts after 0.18 s and, at 0.32 s
    // a slide, rests at 0.50 s. A destroyed cell is left out but its index still counts in the
    // delay.
    for (std::size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i])
            slides.push_back(_cells[i]->PlaySlideInFromRightAsync(
                CellSlideOffset, static_cast<float>(i) * CellSlideInStagger, CellSlideInDuration));
    co_await Engine::WhenAll(slides);
    // A later list (a reset) owns the layout now.
    if (generation != _entryGeneration || !_isEntryAnimating)
        co_return;
    _isEntryAnimating = false;
    View().SetQuestListLayoutEnabled(true);
}

// Called when a drag of the list begins. The flag is cleared first, so the waiting animation ends
// without switching the layout itself; then the cells are stopped, and the layout is turned on and
// rebuilt at once to put them in place.
void DailyQuestPopupPresenter::SkipEntryAnimation()
{
    if (!_isEntryAnimating)
        return;
    _isEntryAnimating = false;
    for (auto& cell : _cells)
        if (cell)
            cell->SnapToRest();
    View().SetQuestListLayoutEnabled(true);
    View().RebuildQuestListLayoutImmediate();
}

// Taps on quests under way or already claimed end here without any effect.
void DailyQuestPopupPresenter::OnCellClicked(std::int32_t questId)
{
    if (_quests && _quests->IsQuestClaimable(questId))
        ClaimQuestAsync(questId);
}

// The claimed message comes during the claim and moves the bar; the cell then leaves the list, and shows
// again, claimed, only when the list is built anew.
Engine::Task<> DailyQuestPopupPresenter::ClaimQuestAsync(std::int32_t questId)
{
    auto cell = FindCell(questId);
    if (!_quests->TryClaim(questId))
        co_return;
    if (cell)
    {
        // The slide lasts 0.22 s, and the button must not take a second tap in that time.
        if (cell->CellButton())
            cell->CellButton()->SetInteractable(false);
        // Taken out of the list before the wait, so a rebuild, a progress message or a skipped
        // entry during the slide no longer finds this cell.
        std::erase(_cells, cell);
        co_await cell->PlaySlideOutToLeftAsync(CellSlideOffset, CellSlideOutDuration);
        // The cell may have been destroyed during the wait, so the handle is checked again before
        // use.
        if (cell)
        {
            if (cell->CellButton())
                cell->CellButton()->RemoveAllListeners();
            cell->Owner().Destroy();
        }
    }
    // Runs after the slide, so a box that the new points reach turns claimable only once the cell
    // has left; with no cell found it runs straight away.
    RefreshMilestoneBoxes();
}

// Boxes and milestones are paired by position, and the shorter list sets the end: with five boxes
// and four milestones the fifth box is left as it is.
void DailyQuestPopupPresenter::RefreshMilestoneBoxes()
{
    const auto& boxes = View().MilestoneBoxes();
    const auto& milestones = _quests->GetAllMilestones();
    for (std::size_t i = 0; i < boxes.size() && i < milestones.size(); ++i)
    {
        const auto& box = boxes[i];
        const auto id = milestones[i].Id;
        box->SetMilestoneId(id);
        box->Owner().SetId("milestoneBox" + std::to_string(id));
        box->SetRequiredPoint(milestones[i].RequiredPoint);
        box->SetState(_quests->IsMilestoneClaimable(id), _quests->IsMilestoneClaimed(id));
        if (const auto& button = box->BoxButton())
        {
            // This method runs again after each claim and reset. Without removing the old
            // listener, one tap would call the handler once for each refresh so far.
            button->RemoveAllListeners();
            button->AddListener({this, [this, id] { OnBoxClicked(id); }});
        }
    }
}

// Lists only the rewards above zero, in a fixed order: 500 coins, 0 gems and 1 relic key give two
// items, gold first. Both the tooltip and the reward popup are filled from here.
std::vector<RewardItem> DailyQuestPopupPresenter::RewardsOf(const DailyQuestMilestoneConfig& milestone)
{
    std::vector<RewardItem> rewards;
    if (milestone.CoinReward > 0)
        rewards.push_back(Reward(StageRewardType::Gold, milestone.CoinReward));
    if (milestone.GemReward > 0)
        rewards.push_back(Reward(StageRewardType::Gem, milestone.GemReward));
    if (milestone.UnidentifiedSkillReward > 0)
        rewards.push_back(Reward(StageRewardType::UnidentifiedSkill, milestone.UnidentifiedSkillReward));
    if (milestone.RelicKeyReward > 0)
        rewards.push_back(Reward(StageRewardType::RelicKey, milestone.RelicKeyReward));
    return rewards;
}

// A tap has two outcomes. A box that cannot be claimed, whether its points are missing or it was
// claimed before, toggles its tooltip; a claimable one claims through the service, which may
// return more milestones than the one tapped.
void DailyQuestPopupPresenter::OnBoxClicked(std::int32_t milestoneId)
{
    if (!_quests)
        return;
    if (!_quests->IsMilestoneClaimable(milestoneId))
    {
        Engine::Handle<MilestoneBoxView> tapped;
        // The search also closes the tooltips of the other boxes, so one at most stays open; the
        // tapped box is left alone because the toggle below needs its present state to close it on
        // a second tap.
        for (const auto& box : View().MilestoneBoxes())
            if (box->MilestoneId() == milestoneId)
                tapped = box;
            else
                box->SetTooltip(false);
        const auto& milestones = _quests->GetAllMilestones();
        auto row = std::ranges::find(milestones, milestoneId, &DailyQuestMilestoneConfig::Id);
        if (row != milestones.end() && tapped)
            tapped->ToggleTooltip(RewardsOf(*row));
        return;
    }
    std::vector<DailyQuestMilestoneConfig> claimed;
    if (!_quests->TryClaimMilestones(claimed))
        return;
    RefreshMilestoneBoxes();
    View().SetPoint(_quests->TotalPoint(), MaxPoint);
    std::vector<RewardItem> rewards;
    // Rewards are appended milestone by milestone and not summed: two milestones with 100 and 200
    // coins add two gold items to the list.
    for (const auto& milestone : claimed)
        for (auto& reward : RewardsOf(milestone))
            rewards.push_back(std::move(reward));
    ShowMilestoneRewardsAsync(std::move(rewards));
}

// The list is taken by value, so the coroutine owns it while the reward popup opens. Without a UI
// service nothing is shown, though the claim is already made.
Engine::Task<> DailyQuestPopupPresenter::ShowMilestoneRewardsAsync(std::vector<RewardItem> rewards)
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        co_await ui->OpenUiAsync<RewardPopupPresenter>(
            RewardPopupData{.Rewards = std::move(rewards), .TitleKey = {}, .DescriptionKey = {}, .SortingOrder = 0});
}

// The message serves only as a signal; the total is read from the service.
void DailyQuestPopupPresenter::OnQuestClaimed(const DailyQuestClaimedMessage&)
{
    View().SetPointAnimatedAsync(_quests->TotalPoint(), MaxPoint);
}

// Updates the one cell in place, without sorting the list again, so a quest that becomes complete
// keeps its position until the next build. The count comes from the message, and an id without a
// cell or a table row is ignored.
void DailyQuestPopupPresenter::OnQuestProgress(const DailyQuestProgressMessage& message)
{
    auto cell = FindCell(message.QuestId);
    const auto* quest = FindQuest(message.QuestId);
    if (!cell || !quest)
        return;
    cell->SetQuestInfo(_localization ? _localization->Get(quest->DescriptionKey) : quest->DescriptionKey,
                       quest->RewardPoint, message.NewCount, quest->TargetCount);
    cell->SetState(message.IsCompleted, false);
}

// Builds the whole list anew, which also brings back the quests whose cells had slid out, and sets
// the points at once without counting.
void DailyQuestPopupPresenter::OnQuestReset(const DailyQuestResetMessage&)
{
    BuildQuestList(true);
    RefreshMilestoneBoxes();
    View().SetPoint(_quests->TotalPoint(), MaxPoint);
}

// A countdown that jumps up has passed midnight: the day's reset rebuilds the popup through its message.
void DailyQuestPopupPresenter::UpdateCountdown(float)
{
    if (!_time)
        return;
    // The day ends at midnight UTC, not at the player's local midnight.
    const auto now = _time->DateTimeUtcNow();
    const auto nextDay = now.Date().AddDays(1);
    const double remaining = (nextDay - now).TotalSeconds();
    const auto seconds = static_cast<std::int64_t>(std::trunc(remaining));
    // Called on each update but draws only when the whole second changes, so the label is not
    // formatted again for nothing.
    if (seconds == _lastDisplayedSeconds)
        return;
    // At 1.5 s before midnight the value is 1; half a second after it is 86399, and the rise marks
    // the new day. The check for a value below zero keeps the first call after opening from
    // counting as such a rise.
    const bool rolledOver = _lastDisplayedSeconds >= 0 && seconds > _lastDisplayedSeconds;
    _lastDisplayedSeconds = seconds;
    View().SetTimer(TimeFormatUtil::ToHoursMinutesSeconds(static_cast<float>(remaining)),
                    _localization ? _localization->Get(LocalizationKeys::UiDailyQuestResetRemaining) : "{0}");
    // Comes after the new seconds are stored, so one rise asks for the reset only once.
    if (rolledOver && _quests)
        _quests->CheckReset();
}

} // namespace Quellmark
