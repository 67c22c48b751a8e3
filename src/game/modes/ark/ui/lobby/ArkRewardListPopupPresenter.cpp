/*
 * Pairs a fixed set of reward slots with the sorted stage reward rows each time the popup opens.
 * OnInitialized gathers the slots and binds the close controls, and RefreshSlots has nothing to
 * fill until that has happened. OnOpened looks up the services and then calls RefreshSlots, so
 * progress made since the last opening shows up without any subscription.
 */
#include "game/modes/ark/ui/lobby/ArkRewardListPopupPresenter.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/data/types/RewardItem.h"
#include "game/modes/ark/ui/lobby/ArkStageRewardGauge.h"
#include "game/modes/ark/ui/lobby/ArkStageRewardSlotView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkRewardListPopupPresenter> registrar;
} // namespace

void ArkRewardListPopupPresenter::DescribeReferences(Engine::ReferenceList<ArkRewardListPopupPresenter>& list)
{
    list.Optional("slots", &ArkRewardListPopupPresenter::_slotsRoot);
    list.Optional("closeButton", &ArkRewardListPopupPresenter::_closeButton);
}

void ArkRewardListPopupPresenter::OnInitialized()
{
    // The order in which the slots are found decides which row each one shows. The empty check
    // keeps a second call from gathering them again.
    if (_slotsRoot && _slots.empty())
        _slots = _slotsRoot->GetComponentsInChildren<ArkStageRewardSlotView>(true);
    Bind(_closeButton, {this, &ArkRewardListPopupPresenter::OnCloseClicked});
    // A click on the popup's background closes it too; a template without a PopupFrame just lacks
    // that way out.
    if (auto frame = Owner().GetComponent<PopupFrame>())
        Bind(frame->Background(), {this, &ArkRewardListPopupPresenter::OnCloseClicked});
}

void ArkRewardListPopupPresenter::OnOpened()
{
    // A lookup that finds nothing leaves the pointer null, so it is tried again at the next
    // opening.
    if (!_progressService)
        _progressService = MainInstaller::ResolveOrNull<Contracts::IArkProgressService>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    RefreshSlots();
}

void ArkRewardListPopupPresenter::RefreshSlots()
{
    const auto rows = ArkStageRewardGauge::LoadSorted(_configsProvider);
    const auto best = _progressService ? _progressService->MaxClearedStage() : 0;
    // The loop runs over the slots, not the rows: with 5 slots and 3 rows the last two slots are
    // hidden, while with 3 slots and 5 rows the last two rows are not shown.
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        const auto& slot = _slots[i];
        if (!slot)
            continue;
        const bool shown = i < rows.size();
        SetPartActive(slot->OwnerHandle(), shown);
        if (!shown)
            continue;
        const auto& row = rows[i];
        RewardItem reward;
        // A row with a box id of 1 or more is a random box: its Type stays at the default and its
        // amount is raised to at least 1, so a row amount of 0 gives one box. Other rows pass on
        // their type and amount unchanged.
        if (row.RandomBoxId >= 1)
        {
            reward.Amount = std::max(row.RewardAmount, 1);
            reward.RandomBoxId = row.RandomBoxId;
        }
        else
        {
            reward.Type = row.RewardType;
            reward.Amount = row.RewardAmount;
        }
        const std::array args{Engine::FormatArg(row.RequiredStage)};
        // Without localization the slot shows the bare stage number.
        auto stageText = _localization ? _localization->Get(StageFormatKey, args) : std::to_string(row.RequiredStage);
        slot->Bind(std::move(stageText), reward, best >= row.RequiredStage);
    }
}

void ArkRewardListPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
