/*
 * Runs the popup in which one ancient weapon is bought, equipped, unequipped and has its
 * parameters raised. The weapon service holds the state: a tap asks it to act, and on success the
 * view is redrawn from its answers, after a purchase only once the lock break has played.
 * Parameter icons load in the background and are put in when they arrive. Two members tie the
 * asynchronous work to the popup: _sprites, the icon scope dropped on close, and _unlockCts, which
 * exists only while the lock break runs and holds back further purchases.
 */
#include "game/meta/weapons/ui/AncientWeaponDetailPopupPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/battle/IUnitSkillFigures.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/types/MetaTypes.h"
#include "game/meta/weapons/AncientWeaponDescriptionBuilder.h"
#include "game/meta/weapons/AncientWeaponParamValueFormatter.h"
#include "game/meta/weapons/ui/AncientWeaponParamFrameView.h"
#include "game/platform/DevLog.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/popups/CommonCurrencyMessagePopupPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<AncientWeaponDetailPopupPresenter> registrar;

// Gives callers one way to see a missing row: a provider that throws KeyNotFoundError and one that
// returns nothing both end as nullopt. Other errors pass through.
template <typename Row>
std::optional<Row> TryRow(const Tavrik::DataExtensions::IConfigsProvider& configs, std::int32_t id)
{
    try
    {
        return configs.TryGetConfig<Row>(id);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

} // namespace

AncientWeaponDetailPopupPresenter::AncientWeaponDetailPopupPresenter() = default;
AncientWeaponDetailPopupPresenter::~AncientWeaponDetailPopupPresenter() = default;

void AncientWeaponDetailPopupPresenter::EnsureServicesResolved()
{
    // This one pointer stands for the whole set, so the lookups are done once and the later calls
    // return here.
    if (_configsProvider)
        return;
    _ancientWeaponService = MainInstaller::Resolve<Contracts::IAncientWeaponService>().get();
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localizationService = MainInstaller::Resolve<ILocalizationService>().get();
    _unitCollectionService = MainInstaller::Resolve<IUnitCollectionService>().get();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>().get();
    _valueFormatter = std::make_unique<AncientWeaponParamValueFormatter>(
        *_ancientWeaponService, *_configsProvider, *MainInstaller::Resolve<Contracts::IUnitSkillFigures>());
}

void AncientWeaponDetailPopupPresenter::EnsureSpriteScope()
{
    if (_sprites)
        return;
    // Without a catalog _sprites stays null, and the popup works with no parameter icons. OnClosed
    // resets the scope, so the next showing makes a new one.
    if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
        _sprites = std::make_shared<SpriteHandleScope>((*access)->Catalog());
}

void AncientWeaponDetailPopupPresenter::OnSetData()
{
    EnsureServicesResolved();
    EnsureSpriteScope();
    // The view is drawn at once with the icons at hand; the load then draws the parameter frames
    // again.
    RefreshView();
    (void)LoadParamIconsAsync();
}

void AncientWeaponDetailPopupPresenter::OnOpened()
{
    // Both Ensure calls return early when OnSetData has already done the work, so neither entry
    // point relies on the other having run.
    EnsureServicesResolved();
    EnsureSpriteScope();
    auto& view = View();
    view.SetCloseListener({this, &AncientWeaponDetailPopupPresenter::OnCloseClicked});
    view.SetPurchaseListener({this, &AncientWeaponDetailPopupPresenter::OnPurchaseClicked});
    view.SetEquipListener({this, &AncientWeaponDetailPopupPresenter::OnEquipClicked});
    view.SetUnequipListener({this, &AncientWeaponDetailPopupPresenter::OnUnequipClicked});
    view.SetParamUpgradeListener({this, &AncientWeaponDetailPopupPresenter::OnParamUpgradeClicked});
    UnbindViewOnClose(&AncientWeaponDetailPopupView::RemoveListeners);
}

void AncientWeaponDetailPopupPresenter::OnClosed()
{
    CancelUnlockCinematic();
    if (_sprites)
    {
        // Dropping the pointer as well as disposing the scope lets an icon load still in flight
        // see that its scope is no longer the current one.
        _sprites->Dispose();
        _sprites.reset();
    }
}

std::optional<AncientWeaponListConfig> AncientWeaponDetailPopupPresenter::FindListRow() const
{
    return TryRow<AncientWeaponListConfig>(*_configsProvider, Data().WeaponId);
}

void AncientWeaponDetailPopupPresenter::RefreshView()
{
    const auto row = FindListRow();
    // A weapon id with no list row has nothing to show, so the popup closes itself.
    if (!row)
    {
        Close();
        return;
    }
    const auto weaponId = Data().WeaponId;
    const bool owned = _ancientWeaponService->IsOwned(weaponId);
    auto description = AncientWeaponDescriptionBuilder::Build(_localizationService->Get(row->DescKey), weaponId,
                                                              _ancientWeaponService, ResolveMatchedUnitName(*row));
    auto& view = View();
    view.SetHeader(_localizationService->Get(row->NameKey), std::move(description), Data().IconSprite, owned);
    // Parameter orders count from 1, so the loop includes ParamCount.
    for (std::int32_t order = 1; order <= ParamCount; ++order)
        ApplyParamFrame(weaponId, order, owned);
    // Slot 0 is a real slot; only a negative index means that the weapon is not equipped.
    if (owned)
        view.SetEquipState(weaponId, _ancientWeaponService->GetEquippedSlotIndex(weaponId) >= 0);
    else
        view.SetPurchaseState(_ancientWeaponService->GetPurchaseCost());
}

void AncientWeaponDetailPopupPresenter::ApplyParamFrame(std::int32_t weaponId, std::int32_t paramOrder, bool owned)
{
    const auto param = _ancientWeaponService->TryGetParamConfig(weaponId, paramOrder);
    // The popup is reused: a frame without a row would keep showing the last weapon's values and price.
    View().SetParamFrameShown(paramOrder, param.has_value());
    if (!param)
        return;
    const auto level = _ancientWeaponService->GetParamLevel(weaponId, paramOrder);
    const auto maxLevel = _ancientWeaponService->GetParamMaxLevel(weaponId, paramOrder);
    std::shared_ptr<Engine::Sprite> icon;
    // An icon that is not loaded yet stays null here; LoadParamIconsAsync calls this method again
    // once the loads are done.
    if (_sprites && !param->IconAddressable.empty())
        icon = _sprites->TryGet(param->IconAddressable);
    // The next value is formatted even at the top level, and the flag tells the view that the top
    // is reached. With a maximum of 5, level 3 passes the values of 3 and 4 with false, and level
    // 5 passes those of 5 and 6 with true.
    View().SetParamFrame(paramOrder, _localizationService->Get(param->NameKey), std::move(icon),
                         _valueFormatter->Format(*param, level), _valueFormatter->Format(*param, level + 1), level,
                         maxLevel, _ancientWeaponService->GetParamUpgradeCost(weaponId, paramOrder), level >= maxLevel,
                         _ancientWeaponService->CanAffordParamUpgrade(weaponId, paramOrder), owned);
}

Engine::Task<> AncientWeaponDetailPopupPresenter::LoadParamIconsAsync()
{
    // The local copy keeps the scope object alive across the wait, and is what the check
    // afterwards compares with _sprites.
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    // The id is remembered because the popup may be given another weapon while the icons load.
    const auto weaponId = Data().WeaponId;
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    for (std::int32_t order = 1; order <= ParamCount; ++order)
        if (const auto param = _ancientWeaponService->TryGetParamConfig(weaponId, order);
            param && !param->IconAddressable.empty())
            loads.push_back(sprites->LoadAsync(param->IconAddressable));
    try
    {
        co_await Engine::WhenAll(loads);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // Closed, or showing another weapon, since.
    if (IsDoomed() || sprites != _sprites || !sprites->IsAlive() || Data().WeaponId != weaponId)
        co_return;
    // Ownership is read after the wait, since a purchase may have gone through meanwhile.
    const bool owned = _ancientWeaponService->IsOwned(weaponId);
    for (std::int32_t order = 1; order <= ParamCount; ++order)
        ApplyParamFrame(weaponId, order, owned);
}

std::optional<std::string>
AncientWeaponDetailPopupPresenter::ResolveMatchedUnitName(const AncientWeaponListConfig& row) const
{
    // An id of zero or less means that the weapon has no matched unit; a unit without a row is
    // treated the same way below.
    if (row.MatchedUnitId <= 0)
        return std::nullopt;
    const auto unit = TryRow<UnitConfig>(*_configsProvider, row.MatchedUnitId);
    if (!unit)
        return std::nullopt;
    return _localizationService->Get(unit->NameKey);
}

void AncientWeaponDetailPopupPresenter::OnCloseClicked()
{
    Close();
}

void AncientWeaponDetailPopupPresenter::OnPurchaseClicked()
{
    // Taps during the lock break are ignored.
    if (_unlockCts)
        return;
    const auto weaponId = Data().WeaponId;
    // The warning is only for a purchase that could go through now. One that CanPurchase rejects
    // skips it and goes on to TryPurchase, so the refusal is left to the service.
    if (_ancientWeaponService->CanPurchase(weaponId))
        if (const auto row = FindListRow();
            row && row->MatchedUnitId > 0 && !_unitCollectionService->IsUnitUnlocked(row->MatchedUnitId))
        {
            OpenUnownedUnitWarningPopup(*row);
            return;
        }
    TryPurchaseAndPlayCinematic();
}

void AncientWeaponDetailPopupPresenter::OpenUnownedUnitWarningPopup(const AncientWeaponListConfig& row)
{
    // Confirming goes to TryPurchaseAndPlayCinematic and not back to OnPurchaseClicked, which
    // would find the unit still locked and open the same warning again.
    auto& texts = *_localizationService;
    (void)_uiService->OpenUiAsync<CommonCurrencyMessagePopupPresenter>(CommonCurrencyMessagePopupData{
        .Common =
            CommonMessagePopupData{
                .Title = texts.Get(row.NameKey),
                .Message = texts.Get(LocalizationKeys::UiAncientWeaponPurchaseUnownedUnitMessage),
                .ConfirmText = texts.Get(LocalizationKeys::UiAncientWeaponPurchaseUnownedUnitConfirm),
                .CancelText = texts.Get(LocalizationKeys::UiAncientWeaponPurchaseUnownedUnitCancel),
                .ShowCancel = true,
                .CloseOnBackground = true,
                .KeepOpenOnCancel = false,
                .KeepOpenOnConfirm = false,
                .OnConfirm = {this, &AncientWeaponDetailPopupPresenter::TryPurchaseAndPlayCinematic},
                .OnCancel = {},
            },
        .CurrencyType = StageRewardType::ResonanceStone,
        .RequiredAmount = _ancientWeaponService->GetPurchaseCost(),
    });
}

void AncientWeaponDetailPopupPresenter::TryPurchaseAndPlayCinematic()
{
    // Checked again here because the confirmation comes from another popup, and this one may have
    // closed or begun a lock break in the meantime.
    if (_unlockCts || IsDoomed())
        return;
    if (!_ancientWeaponService->TryPurchase(Data().WeaponId))
        return;
    // The weapon is already bought at this point, so cancelling the source stops only the
    // animation and never the purchase.
    _unlockCts = std::make_unique<Engine::CancellationSource>();
    (void)PlayUnlockCinematicAsync(_unlockCts->Token());
}

Engine::Task<> AncientWeaponDetailPopupPresenter::PlayUnlockCinematicAsync(Engine::CancellationToken ct)
{
    bool finished = false;
    try
    {
        // The view starts the animation and returns how many seconds it lasts. The redraw as an
        // owned weapon waits for that time, so that it does not cut the break short.
        const float seconds = View().PlayParamLockBreak();
        // On real time, so that neither a paused nor a sped-up game holds the locks.
        co_await Engine::RealDelay(seconds, ct);
        finished = !IsDoomed();
        if (finished)
            RefreshView();
    }
    catch (const Engine::CancelledError&)
    {
        finished = false;
    }
    catch (const std::exception& error)
    {
        // The task's result is discarded by the caller, so an error from the animation or from the
        // redraw is reported here.
        DevLog::LogError(std::string("[AncientWeapon] The lock break failed: ") + error.what());
    }
    // Whatever ended it, a later purchase tap is heard again; a close has already let it go.
    if (!IsDoomed())
        CancelUnlockCinematic();
}

void AncientWeaponDetailPopupPresenter::CancelUnlockCinematic()
{
    // Nothing is playing, which is the usual case when the popup closes.
    if (!_unlockCts)
        return;
    _unlockCts->Cancel();
    // An empty pointer is what the purchase guards test, so this also lets the next purchase
    // through.
    _unlockCts.reset();
}

void AncientWeaponDetailPopupPresenter::OnEquipClicked()
{
    // A refused equip changes nothing, so the view is left as it is.
    if (_ancientWeaponService->TryEquip(Data().WeaponId))
        RefreshView();
}

void AncientWeaponDetailPopupPresenter::OnUnequipClicked()
{
    if (_ancientWeaponService->TryUnequip(Data().WeaponId))
        RefreshView();
}

void AncientWeaponDetailPopupPresenter::OnParamUpgradeClicked(std::int32_t paramOrder)
{
    if (!_ancientWeaponService->TryUpgradeParam(Data().WeaponId, paramOrder))
        return;
    // The new level, values and price are drawn first, so the effect plays over the updated frame.
    RefreshView();
    View().PlayParamUpgradeEffect(paramOrder);
}

} // namespace Quellmark::Ui
