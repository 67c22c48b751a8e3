/*
 * Turns one set of rewards into a popup run. Setting the data claims the units and builds the
 * list, opening starts the entrance, and closing clears the list. Confirm taps walk through up to
 * three steps: finish a running entrance, show duplicates as stones, close. The duplicates
 * recorded while claiming decide whether the middle step happens.
 */
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/platform/audio/IAudioService.h"
#include "game/ui/kit/rewards/RewardPopupView.h"

#include <algorithm>

namespace Quellmark {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<RewardPopupPresenter> registrar;

bool HasUnitReward(const std::vector<RewardItem>& rewards)
{
    return std::any_of(rewards.begin(), rewards.end(), [](const RewardItem& r) { return r.UnitConfigId >= 1; });
}

} // namespace

void RewardPopupPresenter::OnSetData()
{
    // The flag and the duplicates belong to one data set. Both are reset even when the units are
    // already granted, or the stone stage of an earlier set could be suppressed or repeated here.
    _stoneStageShown = false;
    const auto data = Data();
    _duplicateUnits.clear();
    if (!data.UnitsGranted)
        ClaimUnits(data.Rewards);
    auto& view = View();
    view.BuildRewardList(data.Rewards);
    view.SetTitleKey(!data.TitleKey.empty()        ? data.TitleKey
                     : HasUnitReward(data.Rewards) ? std::string(UnitAcquiredTitleKey)
                                                   : std::string(CongratsTitleKey));
    view.SetDescriptionKey(data.DescriptionKey);
}

void RewardPopupPresenter::ClaimUnits(const std::vector<RewardItem>& rewards)
{
    if (!HasUnitReward(rewards))
        return;
    auto units = MainInstaller::ResolveOrNull<IUnitCollectionService>();
    if (!units)
        return;
    // Claimed here and only here: each data set is one grant, whatever happens to the popup after.
    for (std::size_t i = 0; i < rewards.size(); ++i)
    {
        if (rewards[i].UnitConfigId < 1)
            continue;
        const auto result = units->ClaimUnitReward(rewards[i].UnitConfigId);
        // The recorded index counts places in the rewards, not icons, because the view gives some
        // rewards no icon. A newly unlocked unit, or one that yields no stones, asks for no second
        // stage.
        if (!result.WasNewlyUnlocked && result.ConvertedStoneAmount >= 1)
            _duplicateUnits.push_back({i, result.ConvertedStoneAmount});
    }
}

void RewardPopupPresenter::OnOpened()
{
    _sortingOverride.Apply(OwnerHandle(), Data().SortingOrder);
    // A reward's icon opens its detail, a popup of a lower kind, which must show over this one.
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->LiftOpeningsOver(Tavrik::UiService::PresenterHandle(this));
    Bind(View().ConfirmButton(), {this, &RewardPopupPresenter::Confirm});
    (void)View().PlayAppearAsync();
    if (auto audio = MainInstaller::ResolveOrNull<IAudioService>())
        audio->PlaySfx(std::string(ClaimSoundId));
}

void RewardPopupPresenter::OnClosed()
{
    View().ClearRewardList();
    _sortingOverride.Restore();
}

void RewardPopupPresenter::Confirm()
{
    auto& view = View();
    if (view.IsAppearing())
    {
        view.SkipAppear();
        return;
    }
    if (!_stoneStageShown && !_duplicateUnits.empty())
    {
        // Set before the replay, so that the next tap after the entrance goes on to close.
        _stoneStageShown = true;
        const auto& indices = view.SpawnedRewardIndices();
        for (const auto& unit : _duplicateUnits)
        {
            // Turns a reward index into an icon position. If reward 0 got no icon, the indices are
            // {1, 2}, and a duplicate at reward 2 is found at position 1. A duplicate without an
            // icon is passed over.
            const auto shown = std::find(indices.begin(), indices.end(), unit.RewardIndex);
            if (shown != indices.end())
                view.ReplaceRewardWithStone(static_cast<std::size_t>(shown - indices.begin()),
                                            unit.ConvertedStoneAmount);
        }
        view.SetDescriptionKey(std::string(DuplicateToStoneKey));
        (void)view.PlayAppearAsync();
        return;
    }
    if (auto signals = MainInstaller::ResolveOrNull<Contracts::ITutorialSignalService>())
        signals->Publish(ClosedSignal);
    Close();
}

} // namespace Quellmark
