/*
 * Lists the season's wins, each as a row with the player's profile, spin count, age and reward.
 * Opening fills the list twice: at once from the records the event service has cached, then again
 * when the awaited server request returns, with a loading spinner up in between. Both passes go
 * through BuildList, which throws away the old rows and creates new ones through the view. The
 * presenter turns ids, times and counts into finished texts and addresses, and the cell only puts
 * them on its parts. The services and the profile lookup must be set up before the first build.
 */
#include "game/meta/luckyminion/ui/LuckyMinionRecordPopupPresenter.h"

#include "game/meta/luckyminion/ui/LuckyMinionViewParts.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"
#include "game/ui/kit/ranking/RankingSkinView.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Keys = LocalizationKeys;

namespace {
const Tavrik::UiService::PresenterRegistrar<LuckyMinionRecordPopupPresenter> registrar;
const Engine::TemplateClassRegistrar<LuckyMinionRecordCellView> cellRegistrar{"LuckyMinionRecordCellView"};
} // namespace

void LuckyMinionRecordCellView::DescribeReferences(Engine::ReferenceList<LuckyMinionRecordCellView>& list)
{
    // The ranking row's own parts are added to the same list, ahead of the ones this cell brings.
    DescribeRowReferences(list);
    list.Optional("levelText", &LuckyMinionRecordCellView::_levelText);
    list.Optional("selectCountText", &LuckyMinionRecordCellView::_selectCountText);
    list.Optional("timeText", &LuckyMinionRecordCellView::_timeText);
    list.Optional("rewardIcon", &LuckyMinionRecordCellView::_rewardIcon);
    list.Optional("premiumBadge", &LuckyMinionRecordCellView::_premiumBadge);
}

void LuckyMinionRecordCellView::SetProfile(const std::string& nickname, const std::string& levelText)
{
    SetName(nickname);
    SetPlainText(_levelText, levelText);
}

// The base call has to be qualified: this class has its own SetProfile with the same parameter
// types, so a plain call would write the two addresses as nickname and level.
void LuckyMinionRecordCellView::SetProfileSprites(const std::string& iconAddress, const std::string& frameAddress)
{
    RankingRowView::SetProfile(iconAddress, frameAddress);
}

void LuckyMinionRecordCellView::SetSelectCount(const std::string& text)
{
    SetPlainText(_selectCountText, text);
}

void LuckyMinionRecordCellView::SetTime(const std::string& text)
{
    SetPlainText(_timeText, text);
}

void LuckyMinionRecordCellView::SetReward(StageRewardType type, std::int32_t amount)
{
    if (!_rewardIcon)
        return;
    // HideReward may have switched the icon off, so it is switched on again before it gets its
    // data.
    SetPartActive(_rewardIcon->OwnerHandle(), true);
    _rewardIcon->SetData(type, amount);
}

void LuckyMinionRecordCellView::SetRandomBoxReward(std::int32_t randomBoxId, std::int32_t amount)
{
    if (!_rewardIcon)
        return;
    SetPartActive(_rewardIcon->OwnerHandle(), true);
    _rewardIcon->SetRandomBoxData(randomBoxId, amount);
}

void LuckyMinionRecordCellView::HideReward()
{
    if (_rewardIcon)
        SetPartActive(_rewardIcon->OwnerHandle(), false);
}

void LuckyMinionRecordCellView::SetPremiumBadge(bool isPremium)
{
    SetPartActive(_premiumBadge, isPremium);
}

void LuckyMinionRecordPopupView::DescribeReferences(Engine::ReferenceList<LuckyMinionRecordPopupView>& list)
{
    list.Optional("scroll", &LuckyMinionRecordPopupView::_scroll);
    list.Optional("closeButton", &LuckyMinionRecordPopupView::_closeButton);
    list.Optional("cellContent", &LuckyMinionRecordPopupView::_cellContent);
    list.Optional("cellPrefab", &LuckyMinionRecordPopupView::_cellPrefab);
    list.Optional("emptyStateRoot", &LuckyMinionRecordPopupView::_emptyStateRoot);
}

void LuckyMinionRecordPopupView::Awake()
{
    LuckyMinionViewParts::HangFromTop(_scroll, _cellContent);
}

Engine::Handle<Engine::Ui::Button> LuckyMinionRecordPopupView::BackgroundCloseButton() const
{
    return LuckyMinionViewParts::FrameBackground(Owner());
}

// The view keeps no list of its rows; they are reached through the container that CreateCell
// clones them into. The template's handle goes along, or an empty one when there is no template,
// since an empty handle must not be dereferenced for its owner.
void LuckyMinionRecordPopupView::ClearCells()
{
    LuckyMinionViewParts::DestroyCopies(_cellContent, _cellPrefab ? _cellPrefab->OwnerHandle()
                                                                  : Engine::Handle<Engine::SceneObject>());
}

void LuckyMinionRecordPopupView::SetEmptyVisible(bool visible)
{
    SetPartActive(_emptyStateRoot, visible);
}

Engine::Handle<LuckyMinionRecordCellView> LuckyMinionRecordPopupView::CreateCell(std::size_t index)
{
    if (!_cellPrefab || !_cellContent)
        return {};
    auto copy = Engine::SceneObject::Clone(_cellPrefab->OwnerHandle(), _cellContent);
    // Each row is known by its place ("record0" the newest), not by the template's id.
    copy->SetId("record" + std::to_string(index));
    // The row is already active when the caller gets it. BuildList fills it straight away, with no
    // await in between.
    copy->SetActive(true);
    return copy->GetComponent<LuckyMinionRecordCellView>();
}

// An id that matches no member gives nullopt, and BuildList then hides the reward icon.
std::optional<StageRewardType> LuckyMinionRecordPopupPresenter::RewardKindOf(std::string_view itemId)
{
    if (const auto value = EnumNamesOf(StageRewardType{}).ValueOf(itemId, false))
        return static_cast<StageRewardType>(*value);
    return std::nullopt;
}

std::string LuckyMinionRecordPopupPresenter::FormatElapsed(const std::string& createdAt, Engine::DateTime nowUtc,
                                                           const ILocalizationService& localization)
{
    if (createdAt.empty())
        return {};
    auto parsed = Engine::DateTime::TryParseIso(createdAt);
    if (!parsed)
        return createdAt;
    // A time without a zone is taken as UTC and any other is converted to it, because nowUtc is
    // UTC and the difference would otherwise be off by the zone's offset.
    const auto when = parsed->Kind() == Engine::DateTimeKind::Unspecified ? parsed->WithKind(Engine::DateTimeKind::Utc)
                                                                          : parsed->ToUniversalTime();
    auto elapsed = nowUtc - when;
    // A record dated after the given now, as when two clocks disagree, counts as zero elapsed and
    // reads as just now instead of giving a negative number.
    if (elapsed.Ticks() < 0)
        elapsed = {};
    // Each value is the whole span in that unit, cut down and not rounded: 47 hours 59 minutes
    // gives 1 day, and 26 hours gives 1 day as well as 26 hours. The tests below must therefore
    // run from the largest unit down. 90 minutes is 0 days and 1 hour, so it reads as 1 hour and
    // the other 30 minutes are dropped.
    const auto wholeDays = static_cast<std::int32_t>(elapsed.TotalDays());
    const auto wholeHours = static_cast<std::int32_t>(elapsed.TotalHours());
    const auto wholeMinutes = static_cast<std::int32_t>(elapsed.TotalMinutes());
    if (wholeDays >= 1)
    {
        const Engine::FormatArg value[] = {wholeDays};
        return localization.Get(Keys::LuckyMinionRecordTimeDays, value);
    }
    if (wholeHours >= 1)
    {
        const Engine::FormatArg value[] = {wholeHours};
        return localization.Get(Keys::LuckyMinionRecordTimeHours, value);
    }
    if (wholeMinutes >= 1)
    {
        const Engine::FormatArg value[] = {wholeMinutes};
        return localization.Get(Keys::LuckyMinionRecordTimeMinutes, value);
    }
    return localization.Get(Keys::LuckyMinionRecordTimeNow);
}

void LuckyMinionRecordPopupPresenter::OnOpened()
{
    _luckyMinionService = MainInstaller::ResolveOrNull<ILuckyMinionEventService>().get();
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    _timeService = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>();
    // The lookup has to be built before the first BuildList, which resolves each record's picture
    // and frame through it. Without the cosmetic service this step is skipped and the popup still
    // opens.
    if (auto cosmetics = MainInstaller::TryResolve<Contracts::IProfileCosmeticService>(); cosmetics && *cosmetics)
        _profileLookup.Build(cosmetics->get());
    Bind(View().CloseButton(), {this, &LuckyMinionRecordPopupPresenter::OnCloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &LuckyMinionRecordPopupPresenter::OnCloseClicked});
    // BuildList uses the localization service and RefreshAsync the event service without testing
    // them, so neither may run when one is missing. The close buttons are already bound by then.
    if (!_luckyMinionService || !_localizationService)
        return;
    // The cached records fill the popup while the request is under way. The refresh is not
    // awaited, so opening does not wait for the server.
    BuildList(_luckyMinionService->CachedRecords());
    (void)RefreshAsync();
}

void LuckyMinionRecordPopupPresenter::OnClosed()
{
    View().ClearCells();
}

void LuckyMinionRecordPopupPresenter::OnCloseClicked()
{
    Close();
}

// The spinner popup is opened first and has to be closed on each way out: cancellation, any other
// error and success. A new exit added here needs the same close, or the spinner would stay up.
Engine::Task<> LuckyMinionRecordPopupPresenter::RefreshAsync()
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (ui)
        co_await ui->OpenUiAsync<LoadingSpinnerPopupPresenter>();
    std::vector<Server::LuckyminionRecordData> records;
    try
    {
        // The token belongs to the popup's own object, so destroying that object cancels the
        // request.
        records = co_await _luckyMinionService->GetRecordListAsync(Owner().DestroyToken(), true);
    }
    catch (const Engine::CancelledError&)
    {
        // Cancellation is a normal end and stays quiet. It returns without touching the view,
        // which may be on its way out.
        if (ui)
            ui->CloseUi<LoadingSpinnerPopupPresenter>();
        co_return;
    }
    catch (...)
    {
        // Other errors still close the spinner and are then passed on through the task.
        if (ui)
            ui->CloseUi<LoadingSpinnerPopupPresenter>();
        throw;
    }
    if (ui)
        ui->CloseUi<LoadingSpinnerPopupPresenter>();
    // The player may have closed the popup during the wait. OnClosed has cleared the rows by then,
    // and building now would fill a closed view.
    if (IsOpen())
        BuildList(records);
}

void LuckyMinionRecordPopupPresenter::BuildList(const std::vector<Server::LuckyminionRecordData>& records)
{
    auto& view = View();
    // The second pass replaces the cached rows; without this the refreshed records would be added
    // beneath them.
    view.ClearCells();
    view.SetEmptyVisible(records.empty());
    // Read once so that all rows measure their age from the same moment. The system's UTC clock
    // stands in when there is no time service.
    const auto now = _timeService ? _timeService->DateTimeUtcNow() : Engine::DateTime::UtcNow();
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const auto& record = records[i];
        auto cell = view.CreateCell(i);
        // No cell comes back without the template or the container, or when the copy lacks the
        // cell component.
        if (!cell)
            continue;
        cell->SetProfile(record.NickName, std::to_string(record.Level));
        cell->SetProfileSprites(_profileLookup.ResolveIcon(record.ProfileIcon),
                                _profileLookup.ResolveFrame(record.ProfileBorder));
        if (cell->RewardIcon())
        {
            CurrencyDetailBinder::Bind(cell->RewardIcon().TryGet());
            RandomBoxDetailIconBinder::Bind(cell->RewardIcon().TryGet());
        }
        const Engine::FormatArg spins[] = {record.SelectCount};
        cell->SetSelectCount(_localizationService->Get(Keys::LuckyMinionRecordCount, spins));
        cell->SetTime(FormatElapsed(record.CreatedAt, now, *_localizationService));
        cell->SetPremiumBadge(record.AppliedPassType == 1);
        // The icon is hidden explicitly, since a fresh copy starts with whatever the template
        // shows.
        if (!record.RewardItem)
        {
            cell->HideReward();
            continue;
        }
        // The item id is tried as a random box first and as the name of a reward kind second. If
        // it is neither, the icon is hidden, while the rest of the row stays.
        if (const auto boxId = ShopRewardHelper::TryParseRandomBoxId(record.RewardItem->ItemId))
            cell->SetRandomBoxReward(*boxId, record.RewardItem->ItemCount);
        else if (const auto type = RewardKindOf(record.RewardItem->ItemId))
            cell->SetReward(*type, record.RewardItem->ItemCount);
        else
            cell->HideReward();
    }
}

} // namespace Quellmark::Ui
