#include "game/ui/battle/weapons/AncientWeaponHudPresenter.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/types/AncientWeaponFeature.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/battle/weapons/AncientWeaponHudCellView.h"
#include "game/ui/battle/weapons/AncientWeaponInfoPopupPresenter.h"

#include <optional>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<AncientWeaponHudPresenter> registrar{"AncientWeaponHudPresenter"};

const Engine::Vector2 TopRight{1, 1};

// The weapons' table reads as missing while it has no rows: missing means none.
std::vector<AncientWeaponListConfig> WeaponRows(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<AncientWeaponListConfig>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
}

} // namespace

void AncientWeaponHudPresenter::Initialize()
{
    if (_initialized || !AncientWeaponFeature::Enabled)
        return;
    _initialized = true;
    _ancientWeaponService = MainInstaller::Resolve<Contracts::IAncientWeaponService>();
    _combatService = MainInstaller::Resolve<Contracts::IAncientWeaponCombatService>();
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _tickService = MainInstaller::Resolve<Tavrik::Services::ITickService>();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    _sprites = std::make_shared<SpriteHandleScope>(MainInstaller::Resolve<IAssetCatalogAccess>()->Catalog());
    BuildCells();
    LoadAllIconsAsync(_sprites);
    _tickService->SubscribeOnUpdate({this, &AncientWeaponHudPresenter::OnTick});
}

void AncientWeaponHudPresenter::BuildCells()
{
    auto& view = View();
    std::vector<std::int32_t> slots;
    for (std::int32_t slot = 0; slot < _combatService->SlotCount(); ++slot)
        if (_ancientWeaponService->GetSlotState(slot) == Contracts::AncientWeaponSlotState::Equipped)
            slots.push_back(slot);
    const auto count = static_cast<std::int32_t>(slots.size());
    for (std::int32_t i = 0; i < count; ++i)
    {
        const auto copy = Engine::SceneObject::Clone(view.CellPrefab()->OwnerHandle(), view.CellsRoot()->OwnerHandle());
        copy->SetActive(true);
        auto cell = copy->GetComponent<AncientWeaponHudCellView>();
        PlaceCell(cell, i, count);
        _cells.push_back(cell);
        _slotIndices.push_back(slots[static_cast<std::size_t>(i)]);
        _weaponIds.push_back(_ancientWeaponService->GetSlotWeaponId(slots[static_cast<std::size_t>(i)]));
        cell->SetClickListener({this, [this, i] { OpenOrUpdateInfoPopup(i); }});
    }
}

void AncientWeaponHudPresenter::PlaceCell(const Engine::Handle<AncientWeaponHudCellView>& cell, std::int32_t index,
                                          std::int32_t count)
{
    auto rect = cell->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return;
    rect->SetAnchorMin(TopRight);
    rect->SetAnchorMax(TopRight);
    rect->SetPivot(TopRight);
    rect->SetAnchoredPosition({static_cast<float>(index - count + 1) * CellSpacing, 0});
}

Engine::Task<> AncientWeaponHudPresenter::LoadAllIconsAsync(std::shared_ptr<SpriteHandleScope> sprites)
{
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    for (const auto& row : WeaponRows(*_configsProvider))
        if (!row.IconAddressable.empty())
            loads.push_back(sprites->LoadAsync(row.IconAddressable));
    for (auto& load : loads)
        co_await load;
    // The HUD may have been closed, or its screen taken down, while the icons loaded.
    if (!IsDoomed() && sprites->IsAlive() && _sprites == sprites)
        ApplyIcons();
}

void AncientWeaponHudPresenter::ApplyIcons()
{
    for (std::size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i])
            if (auto icon = TryGetIconFor(_weaponIds[i]))
                _cells[i]->SetIcon(std::move(icon));
}

std::shared_ptr<Engine::Sprite> AncientWeaponHudPresenter::TryGetIconFor(std::int32_t weaponId) const
{
    if (!_sprites || !_sprites->IsAlive() || !_configsProvider)
        return nullptr;
    for (const auto& row : WeaponRows(*_configsProvider))
        if (row.Id == weaponId)
            return row.IconAddressable.empty() ? nullptr : _sprites->TryGet(row.IconAddressable);
    return nullptr;
}

void AncientWeaponHudPresenter::OnTick(float)
{
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        const auto& cell = _cells[i];
        if (!cell)
            continue;
        const auto state = _combatService->TryGetSlotHudState(_slotIndices[i]);
        if (!state)
            continue;
        cell->UpdateCooldown(state->CooldownRatio01);
        cell->SetActiveGlow(state->IsActive);
        cell->UpdateBadge(state->BadgeKind, state->BadgeValue);
    }
}

void AncientWeaponHudPresenter::OpenOrUpdateInfoPopup(std::int32_t cellIndex)
{
    if (cellIndex < 0 || !_uiService || cellIndex >= static_cast<std::int32_t>(_cells.size()))
        return;
    const auto& tapped = _cells[static_cast<std::size_t>(cellIndex)];
    // The box stands over the row's last cell, whichever cell was tapped.
    const auto& anchor = _cells.back();
    if (!tapped || !anchor)
        return;
    const auto weaponId = _weaponIds[static_cast<std::size_t>(cellIndex)];
    AncientWeaponInfoPopupData data{.WeaponId = weaponId,
                                    .IconSprite = TryGetIconFor(weaponId),
                                    .AnchorCell = anchor->Owner().GetComponent<Engine::Ui::RectTransform>()};
    if (_uiService->IsVisible<AncientWeaponInfoPopupPresenter>())
    {
        if (const auto popup = _uiService->GetUi<AncientWeaponInfoPopupPresenter>())
            popup->UpdateData(std::move(data));
        return;
    }
    _uiService->OpenUiAsync<AncientWeaponInfoPopupPresenter>(std::move(data));
}

void AncientWeaponHudPresenter::SetPanelOffset(float height)
{
    View().SetPanelOffset(height);
}

void AncientWeaponHudPresenter::Cleanup()
{
    if (!_initialized)
        return;
    _initialized = false;
    if (_tickService)
        _tickService->UnsubscribeOnUpdate({this, &AncientWeaponHudPresenter::OnTick});
    _tickService.reset();
    for (const auto& cell : _cells)
        if (cell)
        {
            cell->RemoveListener();
            cell->Owner().Destroy();
        }
    _cells.clear();
    _slotIndices.clear();
    _weaponIds.clear();
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    _uiService.reset();
}

} // namespace Quellmark::Ui
