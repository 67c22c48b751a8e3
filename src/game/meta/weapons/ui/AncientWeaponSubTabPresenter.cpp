/*
 * Builds the weapon tab's slots and cards, keeps them in step with the weapon service, and opens
 * the detail popup for a clicked weapon. Initialize resolves the services, builds the parts,
 * starts the icon load and subscribes; showing the tab and change messages then redraw from the
 * service's current answers. Icons arrive from the async load and are put on without a full
 * redraw. The remembered slot states decide which slots play their opening. Cleanup clears the
 * weapon pointer and the sprite scope, which later callbacks check before they act.
 */
#include "game/meta/weapons/ui/AncientWeaponSubTabPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/meta/weapons/ui/AncientWeaponCardView.h"
#include "game/meta/weapons/ui/AncientWeaponDetailPopupPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponSlotView.h"
#include "game/meta/weapons/ui/AncientWeaponSubTabView.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark::Ui {

using Contracts::AncientWeaponSlotState;
using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<AncientWeaponSubTabPresenter> registrar{"AncientWeaponSubTabPresenter"};

} // namespace

void AncientWeaponSubTabPresenter::Initialize()
{
    // Found once here, so that the steps that may outlive the view ask LiveView() after.
    View();
    _weapons = MainInstaller::Resolve<Contracts::IAncientWeaponService>().get();
    _ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>().get();
    _configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    _broker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>().get();
    // Catalog access is optional: without it the scope stays null, the icon load ends at once and
    // TryGetIconFor returns null, so the tab is built without icons.
    if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
        _sprites = std::make_shared<SpriteHandleScope>((*access)->Catalog());

    BuildSlots();
    BuildCards();
    // Comes after BuildCards because the loader walks _orderedConfigs, which is filled there; run
    // earlier it would find no rows to load.
    _iconLoading = LoadAllIconsAsync();
    _broker->Subscribe<AncientWeaponChangedMessage>({this, &AncientWeaponSubTabPresenter::OnAncientWeaponChanged});
    _localization->CurrentLanguage().Observe({this, &AncientWeaponSubTabPresenter::OnLanguageChanged});
    // With true, each slot that is already open plays its opening when the tab is built, as it
    // does again in OnShow.
    RefreshSlots(true);
    RefreshCards();
    _weapons->MarkSubTabEntered();
}

void AncientWeaponSubTabPresenter::OnShow()
{
    // Before the build there are no cards or services to refresh, and Initialize does this same
    // refresh itself.
    if (!IsBuilt())
        return;
    RefreshSlots(true);
    RefreshCards();
    _weapons->MarkSubTabEntered();
}

void AncientWeaponSubTabPresenter::Cleanup()
{
    // The null checks let cleanup run when the services were never resolved, or a second time.
    if (_broker)
        _broker->Unsubscribe<AncientWeaponChangedMessage>(this);
    _broker = nullptr;
    if (_localization)
        _localization->CurrentLanguage().StopObservingAll(this);
    // The entrance tweens are owned by this presenter and are stopped before the cards they move
    // are destroyed.
    UiAnimationUtility::KillAll(Engine::OwnerRef(this));
    for (auto& card : _cards)
    {
        if (!card)
            continue;
        card->RemoveClickListener();
        card->Owner().Destroy();
    }
    _cards.clear();
    _orderedConfigs.clear();
    _previousSlotStates.reset();
    // Slots belong to the view, so they only lose their listener, while the cards were cloned here
    // and are destroyed above.
    if (LiveView())
        for (const auto& slot : View().Slots())
            if (slot)
                slot->RemoveClickListener();
    if (_sprites)
    {
        // Disposed as well as released, because a load still waiting holds its own pointer to the
        // scope and checks whether it is alive.
        _sprites->Dispose();
        _sprites.reset();
    }
    _weapons = nullptr;
}

void AncientWeaponSubTabPresenter::BuildSlots()
{
    for (const auto& slot : View().Slots())
        if (slot)
            slot->SetClickListener({this, &AncientWeaponSubTabPresenter::OnSlotClicked});
}

void AncientWeaponSubTabPresenter::BuildCards()
{
    const auto& prefab = View().CardPrefab();
    for (const auto& row : _weapons->GetWeapons())
    {
        auto object = Engine::SceneObject::Clone(prefab, View().GridContent());
        // Each card is reachable by its weapon.
        object->SetId("weaponCard" + std::to_string(row.Id));
        object->SetActive(true);
        auto card = object->GetComponent<AncientWeaponCardView>();
        if (!card)
        {
            // A clone without the card component enters neither list, so _cards and
            // _orderedConfigs stay paired by index. If the second of three rows fails, both lists
            // hold the first and the third.
            object->Destroy();
            continue;
        }
        card->SetClickListener({this, &AncientWeaponSubTabPresenter::OnCardClicked});
        _cards.push_back(card);
        _orderedConfigs.push_back(row);
    }
    // Every card has its final place before its entrance starts.
    View().ForceRebuildLayout();
    PlayCardAppearTweens();
}

void AncientWeaponSubTabPresenter::PlayCardAppearTweens()
{
    // The delay grows with the index: the first card starts at once and the third after two
    // stagger steps. The tasks are not awaited; KillAll in Cleanup ends them through the owner
    // given here.
    for (std::size_t i = 0; i < _cards.size(); ++i)
        if (_cards[i])
            (void)UiAnimationUtility::CellAppearAsync(_cards[i]->Owner().GetComponent<Engine::Ui::RectTransform>(), {},
                                                      static_cast<float>(i) * CellAppearStaggerSeconds,
                                                      CellAppearDurationSeconds, Engine::OwnerRef(this));
}

void AncientWeaponSubTabPresenter::RefreshSlots(bool playAllUnlockAnimations)
{
    if (!LiveView() || !_weapons)
        return;
    const auto& slots = View().Slots();
    bool first = false;
    // With no remembered states, or a different number of slots, the list is filled with Locked as
    // a filler. The first flag keeps that filler from being taken for slots that have just been
    // unlocked.
    if (!_previousSlotStates || _previousSlotStates->size() != slots.size())
    {
        _previousSlotStates = std::vector<AncientWeaponSlotState>(slots.size(), AncientWeaponSlotState::Locked);
        first = true;
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        if (!slots[i])
            continue;
        const auto index = static_cast<std::int32_t>(i);
        const auto state = _weapons->GetSlotState(index);
        std::shared_ptr<Engine::Sprite> icon;
        std::int32_t cost = 0;
        // Only a locked slot needs a price and only an equipped one an icon; an open empty slot
        // gets 0 and null.
        if (state == AncientWeaponSlotState::Locked)
            cost = _weapons->GetSlotUnlockCost(index);
        else if (state == AncientWeaponSlotState::Equipped)
            icon = TryGetIconFor(_weapons->GetSlotWeaponId(index));
        // A slot last seen locked and now open plays its opening even when the caller passes
        // false. If slot 0 was open and slot 1 has just been bought, only slot 1 plays, and slot 0
        // is placed in its open pose.
        const bool wasLocked = !first && (*_previousSlotStates)[i] == AncientWeaponSlotState::Locked;
        slots[i]->SetState(state, std::move(icon), cost,
                           state != AncientWeaponSlotState::Locked && (wasLocked || playAllUnlockAnimations));
        (*_previousSlotStates)[i] = state;
    }
}

void AncientWeaponSubTabPresenter::RefreshCards()
{
    if (!_weapons)
        return;
    const auto price = _weapons->GetPurchaseCost();
    // Both sizes bound the loop because card and row are matched by index.
    for (std::size_t i = 0; i < _cards.size() && i < _orderedConfigs.size(); ++i)
    {
        if (!_cards[i])
            continue;
        const auto& row = _orderedConfigs[i];
        _cards[i]->SetOwned(row.Id, _localization->Get(row.NameKey), _weapons->IsOwned(row.Id), price);
    }
}

void AncientWeaponSubTabPresenter::RefreshAll(bool playAllUnlockAnimations)
{
    RefreshSlots(playAllUnlockAnimations);
    RefreshCards();
}

Engine::Task<> AncientWeaponSubTabPresenter::LoadAllIconsAsync()
{
    // The local copy keeps the scope object in existence across the await even if Cleanup resets
    // the member, and lets the check afterwards see whether the member still points to the same
    // scope.
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    for (const auto& row : _orderedConfigs)
        if (!row.IconAddressable.empty())
            loads.push_back(sprites->LoadAsync(row.IconAddressable));
    // Only a cancelled load ends quietly; another error leaves through the task, and no icons are
    // applied.
    try
    {
        co_await Engine::WhenAll(loads);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // The tab may have been cleaned up meanwhile; its scope is gone then.
    if (IsDoomed() || !LiveView() || sprites != _sprites || !sprites->IsAlive())
        co_return;
    ApplyIconsToAllCards();
    RefreshSlotIcons();
}

void AncientWeaponSubTabPresenter::ApplyIconsToAllCards()
{
    // A card whose icon is not found keeps its image as it is, whereas RefreshSlotIcons passes the
    // null on and so hides the slot's image.
    for (std::size_t i = 0; i < _cards.size() && i < _orderedConfigs.size(); ++i)
        if (_cards[i])
            if (auto icon = TryGetIconFor(_orderedConfigs[i].Id))
                _cards[i]->SetIcon(std::move(icon));
}

// Sets only the images of equipped slots. A full SetState would also place the animator again and
// could cut an opening short.
void AncientWeaponSubTabPresenter::RefreshSlotIcons()
{
    if (!_weapons)
        return;
    const auto& slots = View().Slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const auto index = static_cast<std::int32_t>(i);
        if (slots[i] && _weapons->GetSlotState(index) == AncientWeaponSlotState::Equipped)
            slots[i]->SetEquippedIcon(TryGetIconFor(_weapons->GetSlotWeaponId(index)));
    }
}

std::shared_ptr<Engine::Sprite> AncientWeaponSubTabPresenter::TryGetIconFor(std::int32_t weaponId) const
{
    if (!_sprites || !_sprites->IsAlive() || !_configs)
        return nullptr;
    std::optional<AncientWeaponListConfig> row;
    // An unknown weapon may show up as an empty result or as KeyNotFoundError; both end in a null
    // icon.
    try
    {
        row = _configs->TryGetConfig<AncientWeaponListConfig>(weaponId);
    }
    catch (const Engine::KeyNotFoundError&)
    {}
    if (!row || row->IconAddressable.empty())
        return nullptr;
    return _sprites->TryGet(row->IconAddressable);
}

void AncientWeaponSubTabPresenter::OnSlotClicked(std::int32_t slotIndex)
{
    // Cleanup sets the pointer to null, so a click that arrives afterwards is dropped.
    if (!_weapons)
        return;
    switch (_weapons->GetSlotState(slotIndex))
    {
    case AncientWeaponSlotState::Locked:
        // Bought at once; the change message refreshes the tab and plays the opening.
        _weapons->TryUnlockSlot(slotIndex);
        return;
    case AncientWeaponSlotState::OpenEmpty: return;
    case AncientWeaponSlotState::Equipped:
        // A negative id counts as no weapon and opens nothing; 0 is accepted as an id.
        if (const auto weaponId = _weapons->GetSlotWeaponId(slotIndex); weaponId >= 0)
            (void)OpenDetailAsync(weaponId);
        return;
    }
}

void AncientWeaponSubTabPresenter::OnCardClicked(std::int32_t weaponId)
{
    (void)OpenDetailAsync(weaponId);
}

Engine::Task<> AncientWeaponSubTabPresenter::OpenDetailAsync(std::int32_t weaponId)
{
    if (!_ui)
        co_return;
    // The icon may still be null if the load has not finished, and the popup is opened all the
    // same.
    const AncientWeaponDetailData data{.WeaponId = weaponId, .IconSprite = TryGetIconFor(weaponId)};
    co_await _ui->OpenUiAsync<AncientWeaponDetailPopupPresenter>(data);
    // The presenter may have been doomed during the await, so this is tested before the refreshes
    // touch its members.
    if (IsDoomed())
        co_return;
    RefreshSlots(false);
    RefreshCards();
}

void AncientWeaponSubTabPresenter::OnAncientWeaponChanged(const AncientWeaponChangedMessage&)
{
    // A slot bought from OnSlotClicked is redrawn here. It was remembered as locked, so it plays
    // its opening without the flag, while slots that were already open do not replay theirs.
    RefreshSlots(false);
    RefreshCards();
}

void AncientWeaponSubTabPresenter::OnLanguageChanged(const Language&, const Language&)
{
    // Card names are looked up again in RefreshCards, so the new language shows without rebuilding
    // the cards or redrawing the slots.
    RefreshCards();
}

} // namespace Quellmark::Ui
