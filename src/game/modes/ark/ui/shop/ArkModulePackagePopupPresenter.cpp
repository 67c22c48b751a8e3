/*
 * Lets the player choose modules for a package on a working copy of the service's pending
 * selection. Opening takes the copy and builds the cells, taps change only the copy, and Confirm
 * hands it back to the service, so closing in any other way drops the edits. While the popup is
 * open, a state change in the service rebuilds the cells and removes choices that can no longer be
 * made.
 */
#include "game/modes/ark/ui/shop/ArkModulePackagePopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/modes/ark/packages/IArkPackageService.h"
#include "game/modes/ark/ui/lobby/ArkListLayoutRebuilder.h"
#include "game/modes/ark/ui/shop/ArkModulePackageSlotView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Keys = LocalizationKeys;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkModulePackagePopupPresenter> registrar;

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

void ArkModulePackagePopupPresenter::DescribeReferences(Engine::ReferenceList<ArkModulePackagePopupPresenter>& list)
{
    list.Optional("closeButton", &ArkModulePackagePopupPresenter::_closeButton);
    list.Optional("confirmButton", &ArkModulePackagePopupPresenter::_confirmButton);
    list.Optional("ownedContent", &ArkModulePackagePopupPresenter::_ownedContent);
    list.Optional("selectableContent", &ArkModulePackagePopupPresenter::_selectableContent);
    list.Optional("moduleSlotPrefab", &ArkModulePackagePopupPresenter::_moduleSlotPrefab);
    list.Optional("selectionCounterText", &ArkModulePackagePopupPresenter::_selectionCounterText);
}

void ArkModulePackagePopupPresenter::OnInitialized()
{
    Bind(_closeButton, {this, &ArkModulePackagePopupPresenter::OnCloseClicked});
    // A tap on the background closes the popup just as the close button does, without saving.
    if (auto frame = Owner().GetComponent<PopupFrame>())
        Bind(frame->Background(), {this, &ArkModulePackagePopupPresenter::OnCloseClicked});
    Bind(_confirmButton, {this, &ArkModulePackagePopupPresenter::Confirm});
    // The cell template stays hidden; BuildList switches on each clone it makes from it.
    if (_moduleSlotPrefab)
        SetPartActive(_moduleSlotPrefab->OwnerHandle(), false);
}

void ArkModulePackagePopupPresenter::OnOpened()
{
    if (!_packageService)
        _packageService = MainInstaller::ResolveOrNull<Modes::IArkPackageService>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    _isApplyingSelection = false;
    if (!_packageService)
        return;
    // The selection must be read before BuildList, which marks the cells from it and drops the ids
    // that have no cell.
    _selectedModuleIds = _packageService->GetPendingModuleSelection();
    _packageService->AddStateChanged({this, &ArkModulePackagePopupPresenter::OnStateChanged});
    BuildList();
    RefreshCounter();
}

void ArkModulePackagePopupPresenter::OnClosed()
{
    // Takes back the subscription made in OnOpened, so a closed popup hears no changes and
    // reopening does not subscribe twice.
    if (_packageService)
        _packageService->RemoveStateChanged({this, &ArkModulePackagePopupPresenter::OnStateChanged});
    ClearCells();
    _selectedModuleIds.clear();
}

void ArkModulePackagePopupPresenter::ClearCells()
{
    for (const auto& slot : _spawnedSlots)
        if (slot)
            slot->Owner().Destroy();
    _spawnedSlots.clear();
    _slotsByModuleId.clear();
}

// Owned modules are shown apart and never chosen; a choice that lost its cell drops it.
void ArkModulePackagePopupPresenter::BuildList()
{
    ClearCells();
    if (!_moduleSlotPrefab || !_packageService)
        return;
    // Each option is a local copy, so its selected mark can be set here from the working list.
    for (auto option : _packageService->GetModuleOptions())
    {
        const auto& parent = option.IsOwned ? _ownedContent : _selectableContent;
        if (!parent)
            continue;
        option.IsSelected = !option.IsOwned && Contains(_selectedModuleIds, option.ModuleId);
        auto clone = Engine::SceneObject::Clone(_moduleSlotPrefab->OwnerHandle(), parent);
        clone->SetId("moduleCell" + std::to_string(option.ModuleId));
        clone->SetActive(true);
        auto slot = clone->GetComponent<ArkModulePackageSlotView>();
        // An owned cell gets an empty callback and no entry in the map, so the clean-up below also
        // drops a chosen module that has since become owned.
        if (option.IsOwned)
            slot->Bind(option, {});
        else
        {
            slot->Bind(option, {this, &ArkModulePackagePopupPresenter::ToggleModule});
            _slotsByModuleId[option.ModuleId] = slot;
        }
        _spawnedSlots.push_back(slot);
    }
    // Walking backwards keeps the indexes still to be visited valid after an erase. With 4, 7 and
    // 9 chosen and 7 now owned, 9 stays, 7 is erased and 4 stays. An empty list skips the loop.
    for (auto i = _selectedModuleIds.size(); i-- > 0;)
        if (!_slotsByModuleId.contains(_selectedModuleIds[i]))
            _selectedModuleIds.erase(_selectedModuleIds.begin() + static_cast<std::ptrdiff_t>(i));
    // The layout is rebuilt at once and again a frame later, so changes that land in between are
    // taken in too.
    RebuildLayout();
    RebuildLayoutNextFrameAsync();
}

void ArkModulePackagePopupPresenter::RebuildLayout()
{
    const auto rectOf = [](const Engine::Handle<Engine::SceneObject>& content) {
        return content ? content->GetComponent<Engine::Ui::RectTransform>()
                       : Engine::Handle<Engine::Ui::RectTransform>();
    };
    ArkListLayoutRebuilder::Rebuild(rectOf(_ownedContent), rectOf(_selectableContent));
}

Engine::Task<> ArkModulePackagePopupPresenter::RebuildLayoutNextFrameAsync()
{
    co_await Engine::NextFrame(DestroyToken());
    // The popup may have been closed during the wait, and then there is nothing to lay out.
    if (IsAlive() && IsOpen())
        RebuildLayout();
}

void ArkModulePackagePopupPresenter::RefreshCounter()
{
    if (!_selectionCounterText)
        return;
    const auto required = _packageService ? _packageService->ModuleSelectCount() : 0;
    const auto chosen = static_cast<std::int32_t>(_selectedModuleIds.size());
    if (!_localization)
    {
        // Without localization the counter is plain numbers, such as "2 / 3" for two chosen out of
        // three.
        SetPlainText(_selectionCounterText, std::to_string(chosen) + " / " + std::to_string(required));
        return;
    }
    const std::array args{Engine::FormatArg(chosen), Engine::FormatArg(required)};
    SetPlainText(_selectionCounterText, _localization->Get(Keys::UiArkPackageModuleSelectCountFormat, args));
}

// The service refuses a module past the count, or one that cannot be chosen, with its toast.
void ArkModulePackagePopupPresenter::ToggleModule(std::int32_t moduleId)
{
    if (!_packageService)
        return;
    const auto at = std::find(_selectedModuleIds.begin(), _selectedModuleIds.end(), moduleId);
    // Dropping a choice needs no leave from the service; only adding one is checked, against the
    // number chosen so far.
    if (at != _selectedModuleIds.end())
        _selectedModuleIds.erase(at);
    else if (_packageService->CanSelectModule(moduleId, static_cast<std::int32_t>(_selectedModuleIds.size())))
        _selectedModuleIds.push_back(moduleId);
    else
        return;
    // The mark is read back from the list, so the cell shows what was really stored. A refused
    // module has already returned above and changes nothing.
    if (const auto found = _slotsByModuleId.find(moduleId); found != _slotsByModuleId.end() && found->second)
        found->second->SetSelected(Contains(_selectedModuleIds, moduleId));
    RefreshCounter();
}

// A choice short of the count is saved as it is; the purchase asks for the whole count.
void ArkModulePackagePopupPresenter::Confirm()
{
    if (!_packageService)
        return;
    // A state change raised during the save would rebuild the cells and could shorten the very
    // list being passed, so OnStateChanged ignores it while this flag is set.
    _isApplyingSelection = true;
    bool saved = false;
    try
    {
        saved = _packageService->TrySetPendingModuleSelection(_selectedModuleIds);
    }
    catch (...)
    {
        // The flag is cleared on failure too, or the popup would ignore every later change until
        // it was opened again.
        _isApplyingSelection = false;
        throw;
    }
    _isApplyingSelection = false;
    // A refused save leaves the popup open with the choices as they were.
    if (saved)
        Close(false);
}

void ArkModulePackagePopupPresenter::OnCloseClicked()
{
    Close(false);
}

void ArkModulePackagePopupPresenter::OnStateChanged()
{
    if (!_packageService || !IsOpen() || _isApplyingSelection)
        return;
    // Once the package is no longer on show there is nothing to choose for, so the popup closes
    // instead of rebuilding.
    if (!_packageService->IsVisible(ArkPackageType::ModuleSelect))
    {
        Close(false);
        return;
    }
    // The rebuild starts from the working list, so unsaved choices survive it as long as their
    // modules can still be selected.
    BuildList();
    RefreshCounter();
}

} // namespace Quellmark::Ui
