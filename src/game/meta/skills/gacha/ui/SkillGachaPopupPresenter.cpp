/*
 * Runs the skill gacha popup from the click to the last result screen. Opening resolves the
 * services and binds the buttons and the ticket balance; a click then passes the in-progress
 * check, for the single pull also the tutorial guard, and asks the gacha service for the pull. A
 * successful pull hands its entries to ShowResultAsync, which wraps PlayResultAsync and clears
 * _isPullInProgress at its end. The finish effect, the reward popup and the reveal of new skills
 * follow one after the other. Closing may lead to a review prompt and a package offer.
 */
#include "game/meta/skills/gacha/ui/SkillGachaPopupPresenter.h"

#include "engine/async/Cancellation.h"
#include "engine/async/Waits.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/TutorialActionKeys.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityListPopupPresenter.h"
#include "game/meta/skills/gacha/ui/SkillGachaResultMapper.h"
#include "game/meta/skills/ui/SkillCollectionRevealPopupPresenter.h"
#include "game/platform/DevLog.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/shop/special/ui/ForcedPackagePopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<SkillGachaPopupPresenter> registrar;

constexpr std::int32_t HighestGrade = 6;

} // namespace

std::int32_t SkillGachaPopupPresenter::ResolveTopGrade(const std::vector<Contracts::SkillGachaResultEntry>& entries)
{
    // The last two digits of a skill's id are read as its grade: ids 304 and 106 give 4 and 6, so
    // the result is 6. Starting from 0 lets a pull of currencies alone be told apart and fall back
    // to 1.
    std::int32_t top = 0;
    for (const auto& entry : entries)
        if (entry.Kind == SkillGachaRewardKind::Skill)
            top = std::max(top, entry.RewardId % 100);
    return top > 0 ? top : 1;
}

std::vector<std::int32_t>
SkillGachaPopupPresenter::ExtractNewSkillConfigIds(const std::vector<Contracts::SkillGachaResultEntry>& entries)
{
    std::vector<std::int32_t> ids;
    for (const auto& entry : entries)
        if (entry.Kind == SkillGachaRewardKind::Skill && entry.IsNewSkill)
            ids.push_back(entry.RewardId);
    return ids;
}

Engine::Task<> SkillGachaPopupPresenter::WaitUntilClosed(Engine::Handle<Tavrik::UiService::UiPresenter<>> popup)
{
    // The handle is tested before IsOpen, so an empty handle or a destroyed popup counts as closed
    // and the wait ends.
    co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); });
}

// What OnOpened binds ends with the close.
void SkillGachaPopupPresenter::OnOpened()
{
    _gachaService = MainInstaller::Resolve<Contracts::ISkillGachaService>().get();
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    _walletModel = MainInstaller::Resolve<IWalletModel>().get();
    // The three services from here on may be absent, and each use tests for null.
    _guardService = Contracts::TryResolvedPointer<Contracts::ITutorialGuardService>();
    _signalService = Contracts::TryResolvedPointer<Contracts::ITutorialSignalService>();
    _reviewPromptService = Contracts::TryResolvedPointer<IReviewPromptService>();
    _isPullInProgress = false;

    // The ticket handler reads the pull costs from _gachaService, so that pointer has to be set
    // before this subscription.
    InvokeObserve(_walletModel->UnidentifiedSkill(), {this, &SkillGachaPopupPresenter::OnTicketsChanged});
    auto& view = View();
    Bind(view.SinglePullButton(), {this, &SkillGachaPopupPresenter::OnSinglePullClicked});
    Bind(view.TenPullButton(), {this, &SkillGachaPopupPresenter::OnTenPullClicked});
    Bind(view.CloseButton(), {this, &SkillGachaPopupPresenter::OnCloseClicked});
    if (view.ProbabilityInfoButton())
        Bind(view.ProbabilityInfoButton(), {this, &SkillGachaPopupPresenter::OnProbabilityInfoClicked});
    PublishSignal(OpenedSignal);
}

void SkillGachaPopupPresenter::OnClosed()
{
    PublishSignal(ClosedSignal);
    if (_reviewPromptService)
        (void)_reviewPromptService->TryShowAsync(ReviewPromptTrigger::AfterSkillGacha);
    OfferSkillKeyPackage();
}

// Out of tickets after a pull, the skill key package may be offered as the popup closes; never during
// a tutorial.
void SkillGachaPopupPresenter::OfferSkillKeyPackage()
{
    if (_guardService && _guardService->IsRunning())
        return;
    auto* shop = Contracts::TryResolvedPointer<Contracts::ISpecialShopService>();
    auto* ui = Contracts::TryResolvedPointer<Tavrik::UiService::IUiService>();
    // The shop is asked for its trigger only when there is a UI service to open the popup, so none
    // is taken that could not be shown.
    const auto entry = shop && ui ? shop->TryTakeSkillGachaCloseTrigger() : std::nullopt;
    if (!entry)
        return;
    ForcedPackagePopupData data;
    data.PackageId = entry->PackageId;
    data.InstanceId = entry->InstanceId;
    data.ExpiresUtcTicks = entry->ExpiresUtc.Ticks();
    data.RemainingPurchaseCount = entry->RemainingPurchaseCount;
    // Opened by its type alone: the popup's class lives with the shop.
    (void)ui->OpenUiWithDataAsync(
        Tavrik::Services::TypeKey::Of<ForcedPackagePopupPresenter>(),
        std::make_shared<Tavrik::UiService::UiDataRecord<ForcedPackagePopupData>>(std::move(data)));
}

void SkillGachaPopupPresenter::OnTicketsChanged(const std::int32_t&, const std::int32_t& current)
{
    RefreshView(current);
}

void SkillGachaPopupPresenter::RefreshView(std::int32_t ownedSkill)
{
    View().SetCounts(ownedSkill, _gachaService->SinglePullCost(), _gachaService->TenPullCost());
}

void SkillGachaPopupPresenter::PublishSignal(std::string_view signal)
{
    if (_signalService)
        _signalService->Publish(signal);
}

void SkillGachaPopupPresenter::OnSinglePullClicked()
{
    if (_isPullInProgress || !_gachaService)
        return;
    // The guard comes before the pull, so a refused click spends no ticket. The in-progress check
    // comes before both, so a click during a result does not reach the guard.
    if (_guardService && !_guardService->TryEnterAction(Contracts::TutorialActionKeys::SkillGachaDrawSingle))
        return;
    auto result = _gachaService->TryPullSingle();
    // Without a result neither the drawn signal nor the finish effect follows.
    if (!result)
        return;
    PublishSignal(DrawnSignal);
    (void)ShowResultAsync(std::move(result->Entries));
}

// The ten pull asks no tutorial and tells it nothing.
void SkillGachaPopupPresenter::OnTenPullClicked()
{
    if (_isPullInProgress || !_gachaService)
        return;
    auto result = _gachaService->TryPullTen();
    if (!result)
        return;
    (void)ShowResultAsync(std::move(result->Entries));
}

void SkillGachaPopupPresenter::OnCloseClicked()
{
    // Without a guard service the popup closes at once; with one, a refusal keeps it open.
    if (!_guardService || _guardService->TryEnterAction(Contracts::TutorialActionKeys::SkillGachaClose))
        Close();
}

void SkillGachaPopupPresenter::OnProbabilityInfoClicked()
{
    if (auto* ui = Contracts::TryResolvedPointer<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<SkillGachaProbabilityListPopupPresenter>(SkillGachaProbabilityListData{});
}

// Whatever ends the result, the buttons work again. A failure ends the showing here: the pull has been
// paid and granted, and what went wrong is told once.
Engine::Task<> SkillGachaPopupPresenter::ShowResultAsync(std::vector<Contracts::SkillGachaResultEntry> entries)
{
    // The click handlers discard this task, so an error has to be dealt with here: nobody awaits
    // it to receive one.
    try
    {
        co_await PlayResultAsync(std::move(entries));
    }
    catch (const Engine::CancelledError&)
    {
        // The popup was destroyed during the finish animation: no reward popup.
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(std::string("[SkillGacha] The pull's result could not be shown: ") + error.what());
    }
    _isPullInProgress = false;
}

Engine::Task<> SkillGachaPopupPresenter::PlayResultAsync(std::vector<Contracts::SkillGachaResultEntry> entries)
{
    const auto topGrade = ResolveTopGrade(entries);
    // Sent for each pull whose best grade is 6 or more; whether it is the first such pull is not
    // checked here.
    if (topGrade >= HighestGrade && _reviewPromptService)
        _reviewPromptService->NotifyGachaGrade6FirstAcquired();
    // Set ahead of the first wait, so that a second click during the finish effect is ignored.
    _isPullInProgress = true;
    View().PlayFinishEffect(topGrade);
    // Gives the finish effect one second before the reward popup opens. Destroying this popup
    // cancels the wait, and ShowResultAsync catches that.
    co_await Engine::RealDelay(RewardPopupDelaySeconds, DestroyToken());

    auto* ui = Contracts::TryResolvedPointer<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    auto rewards = co_await ui->OpenUiAsync<RewardPopupPresenter>(RewardPopupData{
        .Rewards = SkillGachaResultMapper::ToRewardItems(entries, _configsProvider),
        .TitleKey = {},
        .DescriptionKey = {},
        .SortingOrder = 0,
    });
    co_await WaitUntilClosed(rewards);
    // This popup can be gone by the time the reward popup closes, so the view is touched only
    // while the presenter is alive.
    if (IsAlive())
        View().ResetToIdle();

    // An empty list skips the reveal, so a pull of known skills or currencies alone goes straight
    // to the signal.
    if (auto newSkills = ExtractNewSkillConfigIds(entries); !newSkills.empty())
    {
        auto reveal = co_await ui->OpenUiAsync<SkillCollectionRevealPopupPresenter>(
            SkillCollectionRevealData{.NewSkillConfigIds = std::move(newSkills)});
        co_await WaitUntilClosed(reveal);
    }
    // Comes after both popups, so a listener hears of the closed result only when the reveal, if
    // there was one, is gone as well.
    PublishSignal(ResultClosedSignal);
}

} // namespace Quellmark::Ui
