/*
 * Runs a popup that lists a box's candidate skins and reports one picked id through the callback
 * in its data. The services are resolved at initialization; opening binds the buttons, takes over
 * the initial pick and clones one row per candidate, and closing destroys the rows. Row taps come
 * back to the presenter, which holds the pick and keeps the mark of each row in step with it.
 */
#include "game/meta/skins/ui/SkinSelectionPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinSelectionBoxService.h"
#include "game/meta/skins/ui/SkinSelectionSimpleItemUI.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"

namespace Quellmark::Ui {

using Data::Skins::SkinSlotType;
using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<SkinSelectionPopupPresenter> registrar;
} // namespace

void SkinSelectionPopupPresenter::OnInitialized()
{
    // Each service may be null. BuildList lists nothing without the boxes or the catalogue, and
    // without localization it shows the group key as the name.
    _boxes = MainInstaller::ResolveOrNull<Contracts::ISkinSelectionBoxService>().get();
    _catalog = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
}

void SkinSelectionPopupPresenter::OnOpened()
{
    auto& view = View();
    Bind(view.ConfirmButton(), {this, &SkinSelectionPopupPresenter::Confirm});
    Bind(view.CloseButton(), {this, &SkinSelectionPopupPresenter::Cancel});
    Bind(view.BackgroundCloseButton(), {this, &SkinSelectionPopupPresenter::Cancel});
    // Set before BuildList, which marks the row whose id equals the pick.
    _selectedSkinId = Data().InitialSelectedSkinId;
    BuildList();
}

void SkinSelectionPopupPresenter::OnClosed()
{
    ClearItems();
}

void SkinSelectionPopupPresenter::ClearItems()
{
    // The rows are scene objects of their own, so emptying the vector alone would drop the handles
    // and leave the rows in the list.
    for (const auto& item : _items)
        if (item)
            item->Owner().Destroy();
    _items.clear();
}

void SkinSelectionPopupPresenter::BuildList()
{
    ClearItems();
    auto& view = View();
    const auto box = _boxes ? _boxes->TryGetBox(Data().BoxId) : std::nullopt;
    // The old rows are already gone here, so a missing box or template leaves an empty list and
    // the title as it was.
    if (!box || !_catalog || !view.ItemPrefab() || !view.ContentRoot())
        return;
    const bool weapon = box->BoxType == SkinSlotType::Weapon;
    if (_localization)
        view.SetTitle(_localization->Get(weapon ? LocalizationKeys::SkinSelectBoxWeaponName
                                                : LocalizationKeys::SkinSelectBoxBunkerName));
    for (const auto& candidate : _boxes->GetCandidates(box->GroupId))
    {
        // The box's type decides in which part of the catalogue the id is looked up; an id not
        // found there gets no row.
        const auto skin =
            weapon ? _catalog->GetWeapon(candidate.SkinShardSkinId) : _catalog->GetBody(candidate.SkinShardSkinId);
        if (!skin)
            continue;
        auto object = Engine::SceneObject::Clone(view.ItemPrefab()->OwnerHandle(), view.ContentRoot()->OwnerHandle());
        // Scripts reach a candidate by its skin.
        object->SetId("skinItem" + std::to_string(skin->Id()));
        // The view switches the prefab off in its Awake, so a clone has to be switched on.
        object->SetActive(true);
        auto item = object->GetComponent<SkinSelectionSimpleItemUI>();
        auto name = _localization ? SkinLocalization::ResolveName(*_localization, skin->Slot(), skin->GroupKey())
                                  : skin->GroupKey();
        item->Bind(*skin, std::move(name), {this, &SkinSelectionPopupPresenter::OnItemClicked},
                   {this, &SkinSelectionPopupPresenter::OnIconClicked});
        // Follows Bind, which ends by clearing the mark.
        item->SetSelected(skin->Id() == _selectedSkinId);
        _items.push_back(item);
    }
}

void SkinSelectionPopupPresenter::OnItemClicked(std::int32_t skinId)
{
    // With 7 picked, a tap on 7 gives 0 and a tap on 9 gives 9. Every row is then set again, so at
    // 0 no mark remains.
    _selectedSkinId = skinId == _selectedSkinId ? 0 : skinId;
    for (const auto& item : _items)
        if (item)
            item->SetSelected(item->SkinId() == _selectedSkinId);
}

void SkinSelectionPopupPresenter::OnIconClicked(std::int32_t skinId)
{
    SkinDetailBinder::Show(skinId);
}

void SkinSelectionPopupPresenter::Confirm()
{
    // The callback runs before the popup closes and receives 0 when nothing is picked.
    if (const auto onSelected = Data().OnSelected)
        onSelected(_selectedSkinId);
    Close();
}

void SkinSelectionPopupPresenter::Cancel()
{
    Close();
}

} // namespace Quellmark::Ui
