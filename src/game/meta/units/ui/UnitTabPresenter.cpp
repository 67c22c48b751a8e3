/*
 * Fills the unit tab with one card per configured unit and keeps the cards current. Initialize
 * resolves the services, builds the grid, then subscribes and starts the icon load; later events
 * mostly end in RefreshAllCards, which reapplies the state of every card instead of tracking
 * differences. Cards and config rows are matched by index, so _poolCards and the config table must
 * keep the same order. Cleanup takes down what Initialize set up, and a non-null _unitConfigs
 * marks the time between the two.
 */
#include "game/meta/units/ui/UnitTabPresenter.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITraitService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/TutorialActionKeys.h"
#include "game/contracts/lobby/IUnitDetailPopup.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/configs/UnitDetailIconRegistry.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/traits/ui/TraitPresenter.h"
#include "game/meta/units/ui/UnitTabView.h"
#include "game/meta/weapons/ui/AncientWeaponSubTabPresenter.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/cards/UnitPoolCardView.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<UnitTabPresenter> registrar{"UnitTabPresenter"};

constexpr float ToastSeconds = 1.0f;
constexpr std::string_view AncientWeaponLockedToast = LocalizationKeys::ToastAncientWeaponLocked;
constexpr std::string_view TraitSystemLockedToast = LocalizationKeys::ToastTraitSystemLocked;
constexpr std::string_view TraitUnlockLevelToast = LocalizationKeys::ToastSlotUnlockLevelFormat;
constexpr std::string_view UnitsSubTabKey = LocalizationKeys::UiUnitTabUnits;
constexpr std::string_view AncientWeaponsSubTabKey = LocalizationKeys::UiUnitTabAncientWeapons;

std::string CardSpriteAddress(std::int32_t unitId)
{
    // Unit 7 gives "Sprites/Units/7", while 0 or a negative id gives an empty address, which
    // LoadAllIconsAsync takes as nothing to load.
    if (unitId < 1)
        return {};
    return std::string(UnitTabPresenter::CardSpriteAddressPrefix) + std::to_string(unitId);
}

} // namespace

std::string UnitTabPresenter::FormatTotalUnitLevel(std::int32_t level)
{
    // For 1234 the icon tag is followed directly by "1,234".
    return std::string(TotalUnitLevelIconTag) + Engine::FormatArg(level).ToString("N0");
}

void UnitTabPresenter::Initialize()
{
    _units = MainInstaller::Resolve<IUnitCollectionService>();
    _wallet = MainInstaller::Resolve<IWalletModel>();
    _profile = MainInstaller::Resolve<IUserProfileModel>();
    _broker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _guard = MainInstaller::ResolveOrNull<Contracts::ITutorialGuardService>().get();
    _targets = MainInstaller::ResolveOrNull<Contracts::ITutorialTargetRegistry>().get();
    // Points at the list the service returns by reference, so _units must stay held for as long as
    // this is used.
    _unitConfigs = &_units->GetAllUnitConfigs();
    _cts.emplace();
    if (!_sprites)
        _sprites = std::make_shared<SpriteHandleScope>(MainInstaller::Resolve<IAssetCatalogAccess>()->Catalog());

    // The grid comes before the subscriptions and the icon load, since both lead to
    // RefreshAllCards, which needs _poolCards filled.
    BuildPoolGrid();
    RefreshTotalUnitLevel();
    // Drops bindings left from an earlier Initialize, so that no event is handled twice.
    _bindings.End();
    Subscribe();
    (void)LoadAllIconsAsync(_cts->Token());

    _currentSubTabIndex = 0;
    RefreshSubTabLabels();
    // Goes to the view directly and not through SwitchSubTab, so opening the tab neither raises
    // AncientWeaponSubTabChanged nor builds the weapon part.
    View().SetActiveSubTab(0);
    // The ancient weapons' sub-tab stays locked, telling why, until their system has opened.
    const auto weapons = MainInstaller::ResolveOrNull<Contracts::IAncientWeaponService>();
    View().SetAncientWeaponLocked(!weapons || !weapons->IsSystemUnlocked(), std::string(AncientWeaponLockedToast));
    if (const auto& root = View().AncientWeaponContentRoot())
        _ancientWeaponSubTabPresenter = root->GetComponentInChildren<AncientWeaponSubTabPresenter>(true);

    _traits = MainInstaller::ResolveOrNull<ITraitService>();
    RefreshTraitLock();
}

void UnitTabPresenter::BuildPoolGrid()
{
    const auto& grid = View().PoolGrid();
    if (!grid)
        return;
    const auto maxLevel = _units->GetMaxUnitLevel();
    const auto stones = _wallet->ReinforcementStone().Value();
    grid->Show(_unitConfigs->size(), [&](Engine::SceneObject& cell, std::size_t index) {
        const auto& row = (*_unitConfigs)[index];
        // Named by its unit, so that scripts and tests can reach one card among the many.
        cell.SetId("unitCard" + std::to_string(row.Id));
        auto card = cell.GetComponent<UnitPoolCardView>();
        // Pushed even when null, so that an index means the same unit in _poolCards and in the
        // config table; readers test each entry.
        _poolCards.push_back(card);
        if (!card)
            return;
        card->SetShadowOffsetY(row.ShadowOffsetY);
        ApplyCardState(*card, row, maxLevel, stones);
        card->SetClickListener({this, &UnitTabPresenter::OnPoolCardClicked});
        if (!_targets)
            return;
        if (auto rect = cell.GetComponent<Engine::Ui::RectTransform>())
        {
            // Unit 7 becomes "Unit_PoolCard_Unit7". The id is moved into the map after Register
            // has used it, and the map lets Cleanup unregister the same pair.
            auto id = std::string(TutorialPoolCardTargetPrefix) + std::to_string(row.Id);
            _targets->Register(id, rect);
            _registeredTargets[std::move(id)] = rect;
        }
    });
    View().ForceRebuildLayout();
    // The animation gets the address of _poolCards, so Cleanup calls KillAll with the same owner
    // before it empties the vector.
    UiAnimationUtility::PlayGridStagger(&_poolCards, PoolCardEntranceStagger, PoolCardEntranceDuration, this);
}

// Sets both the locked and the owned look in full, because a card can change from one to the other
// and must not keep old values. The sprite is whatever the scope already holds; LoadAllIconsAsync
// refreshes again once its loads are done.
void UnitTabPresenter::ApplyCardState(UnitPoolCardView& card, const UnitConfig& row, std::int32_t maxLevel,
                                      std::int32_t stonesOwned)
{
    card.SetSprite(_sprites ? _sprites->TryGet(CardSpriteAddress(row.Id)) : nullptr);
    const auto name = _localization->Get(row.NameKey);
    if (!_units->IsUnitUnlocked(row.Id))
    {
        card.SetLocked(row.Id, name, row.UnlockGemCost);
        card.SetCardRedDotPath({});
        card.SetNewRedDotPath({});
        return;
    }
    const auto level = _units->GetUnitLevel(row.Id);
    card.SetUnlocked(row.Id, name, level);
    // The enhance dot has a path while the service says the unit can be enhanced; the other dot
    // gets its path for any owned unit.
    card.SetCardRedDotPath(_units->CanEnhanceUnit(row.Id) ? Contracts::RedDotPaths::UnitTabEnhanceLeaf(row.Id)
                                                          : std::string{});
    card.SetNewRedDotPath(Contracts::RedDotPaths::UnitTabNewLeaf(row.Id));
    ApplyEnhanceProgress(card, row, level, maxLevel, stonesOwned);
}

// The row read is that of the current level. With 25 stones at level 3 of 10 and a cost of 40 in
// that row, the card gets 25, 40, the service's answer and false. At level 10 it gets 25, 0, false
// and true, and no row is read. A level without a row shows a cost of 0.
void UnitTabPresenter::ApplyEnhanceProgress(UnitPoolCardView& card, const UnitConfig& row, std::int32_t level,
                                            std::int32_t maxLevel, std::int32_t stonesOwned)
{
    if (level >= maxLevel)
    {
        card.SetEnhanceProgress(stonesOwned, 0, false, true);
        return;
    }
    const auto levelRow = _units->GetLevelConfig(level);
    card.SetEnhanceProgress(stonesOwned, levelRow ? levelRow->StoneCost : 0, _units->CanEnhanceUnit(row.Id), false);
}

void UnitTabPresenter::RefreshAll()
{
    RefreshAllCards();
}

void UnitTabPresenter::RefreshAllCards()
{
    RefreshTotalUnitLevel();
    // After Cleanup the table is null, and a late refresh, such as one after the detail popup
    // closes, stops here.
    if (!_unitConfigs || !_units)
        return;
    const auto maxLevel = _units->GetMaxUnitLevel();
    const auto stones = _wallet->ReinforcementStone().Value();
    // The smaller size keeps the index inside both lists: 12 rows with 10 cards refresh the first
    // 10.
    const auto count = std::min(_poolCards.size(), _unitConfigs->size());
    for (std::size_t i = 0; i < count; ++i)
        if (_poolCards[i])
            ApplyCardState(*_poolCards[i], (*_unitConfigs)[i], maxLevel, stones);
}

void UnitTabPresenter::RefreshTotalUnitLevel()
{
    View().SetTotalUnitLevel(FormatTotalUnitLevel(_units ? _units->GetTotalUnitLevel() : 0));
}

void UnitTabPresenter::RefreshTraitLock()
{
    View().SetTraitLocked(!_traits || !_traits->IsSystemUnlocked());
}

// Index 1 is the weapon sub-tab. Its content is made active first; then its presenter is
// initialized if not yet built, or told that it is shown again. The callback runs last, and for
// index 0 too, with false.
void UnitTabPresenter::SwitchSubTab(int index)
{
    _currentSubTabIndex = index;
    View().SetActiveSubTab(index);
    if (index == 1 && _ancientWeaponSubTabPresenter)
    {
        if (_ancientWeaponSubTabPresenter->IsBuilt())
            _ancientWeaponSubTabPresenter->OnShow();
        else
            _ancientWeaponSubTabPresenter->Initialize();
    }
    AncientWeaponSubTabChanged.InvokeLoggingFailures("UnitTab", index == 1);
}

void UnitTabPresenter::OpenTrait()
{
    // Without the service there is no unlock level to name, so the plain locked toast is shown;
    // with it, an unlock level of 10 is put into the format text.
    if (!_traits)
    {
        ShowToast(_localization->Get(TraitSystemLockedToast));
        return;
    }
    if (!_traits->IsSystemUnlocked())
    {
        ShowToast(_localization->Get(TraitUnlockLevelToast, {{Engine::FormatArg(_traits->SystemUnlockLevel())}}));
        return;
    }
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<TraitPresenter>();
}

void UnitTabPresenter::OnPoolCardClicked(std::int32_t unitId)
{
    // Without a guard the click passes; a refusal drops it before the popup is resolved.
    if (_guard && !_guard->TryEnterAction(Contracts::TutorialActionKeys::UnitPoolSelect(unitId)))
        return;
    (void)ShowUnitDetailAsync(unitId);
}

// Locked and owned cards alike open the unit's detail, where it is bought or enhanced; the cards show
// what changed there once it closes.
Engine::Task<> UnitTabPresenter::ShowUnitDetailAsync(std::int32_t unitId)
{
    auto popup = MainInstaller::ResolveOrNull<Contracts::IUnitDetailPopup>();
    if (!popup)
        co_return;
    co_await popup->ShowAsync(unitId);
    // The tab can be destroyed while the popup is open, so members are used again only after this
    // check.
    if (IsAlive())
        RefreshAllCards();
}

void UnitTabPresenter::ShowToast(std::string message)
{
    if (_toasts)
        _toasts->Show(std::move(message), ToastSeconds);
}

void UnitTabPresenter::Subscribe()
{
    _bindings.Observe(_wallet->ReinforcementStone(), {this, &UnitTabPresenter::OnBalanceChanged});
    _bindings.Observe(_profile->Level(), {this, &UnitTabPresenter::OnProfileLevelChanged});
    _bindings.Subscribe<UnitLevelUpMessage>(_broker, {this, &UnitTabPresenter::OnUnitLevelUp});
    _bindings.Subscribe<UnitUnlockedMessage>(_broker, {this, &UnitTabPresenter::OnUnitUnlocked});
    _bindings.Observe(_localization->CurrentLanguage(), {this, &UnitTabPresenter::OnLanguageChanged});
    if (const auto& bar = View().SubTabBar())
    {
        // The same callback is used for Add and Remove, so that the removal matches. It is handed
        // to _bindings and belongs to what End undoes; the handle is copied and tested, because
        // the bar may be gone by then.
        Engine::Callback<void(int)> onSubTab{this, &UnitTabPresenter::OnSubTabClicked};
        bar->TabClicked.Add(onSubTab);
        _bindings.Add([bar, onSubTab] {
            if (auto* held = bar.TryGet())
                held->TabClicked.Remove(onSubTab);
        });
    }
    _bindings.Bind(View().TraitButton(), {this, &UnitTabPresenter::OpenTrait});
}

void UnitTabPresenter::OnBalanceChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshAllCards();
}

void UnitTabPresenter::OnProfileLevelChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshAllCards();
    RefreshTraitLock();
}

void UnitTabPresenter::OnUnitLevelUp(const UnitLevelUpMessage&)
{
    RefreshAllCards();
}

void UnitTabPresenter::OnUnitUnlocked(const UnitUnlockedMessage&)
{
    RefreshAllCards();
}

void UnitTabPresenter::OnLanguageChanged(const Language&, const Language&)
{
    // Card names are looked up in ApplyCardState, so reapplying the cards is what translates them.
    RefreshAllCards();
    RefreshSubTabLabels();
}

void UnitTabPresenter::RefreshSubTabLabels()
{
    const auto& bar = View().SubTabBar();
    if (!bar)
        return;
    // Named by their contents, so that scripts and tests can reach each of the two alike buttons.
    if (auto button = bar->ButtonAt(0))
    {
        button->Owner().SetId("unitsSubTabButton");
        button->SetLabel(_localization->Get(UnitsSubTabKey));
    }
    if (auto button = bar->ButtonAt(1))
    {
        button->Owner().SetId("ancientWeaponSubTabButton");
        button->SetLabel(_localization->Get(AncientWeaponsSubTabKey));
    }
}

Engine::Task<> UnitTabPresenter::LoadAllIconsAsync(Engine::CancellationToken token)
{
    // The local copy keeps the scope object alive across the awaits, since Cleanup may reset
    // _sprites meanwhile.
    auto sprites = _sprites;
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    for (const auto& row : *_unitConfigs)
    {
        if (auto address = CardSpriteAddress(row.Id); !address.empty() && !sprites->TryGet(address))
            loads.push_back(sprites->LoadAsync(std::move(address), token));
        // Warmed for the detail popup, which opens with the unit's icon at once; the tab never shows it.
        if (auto detail = UnitDetailIconRegistry::TryGetAddress(row.Id); detail && !sprites->TryGet(*detail))
            loads.push_back(sprites->LoadAsync(std::string(*detail), token));
    }
    // The cards are refreshed once, after all loads; a cancelled load ends the routine without
    // touching them.
    for (auto& load : loads)
    {
        try
        {
            (void)co_await load;
        }
        catch (const Engine::CancelledError&)
        {
            co_return;
        }
    }
    // Cleanup may have run during an await without the load throwing, so both conditions are
    // tested before members are used.
    if (!IsAlive() || token.IsCancellationRequested())
        co_return;
    RefreshAllCards();
}

void UnitTabPresenter::Cleanup()
{
    // Makes a second Cleanup, or one without Initialize, do nothing.
    if (!_unitConfigs)
        return;
    // Bindings go first, so that no event refreshes cards while they are taken apart below.
    _bindings.End();
    if (_ancientWeaponSubTabPresenter && _ancientWeaponSubTabPresenter->IsBuilt())
        _ancientWeaponSubTabPresenter->Cleanup();
    if (_targets)
        for (const auto& [id, rect] : _registeredTargets)
            _targets->Unregister(id, rect);
    _registeredTargets.clear();
    _traits.reset();
    UiAnimationUtility::KillAll(this);
    // Cancelled before the source is dropped and the sprites are disposed, so that a pending
    // LoadAllIconsAsync finds its token cancelled and leaves the cards alone.
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    // The grid keeps its cards for the next visit, which binds them anew.
    for (auto& card : _poolCards)
        if (card)
            card->RemoveClickListener();
    _poolCards.clear();
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    _unitConfigs = nullptr;
}

} // namespace Quellmark::Ui
