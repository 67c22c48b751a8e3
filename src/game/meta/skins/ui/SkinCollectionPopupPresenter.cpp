/*
 * Runs the skin collection popup: a body tab and a weapon tab, each a SkinTabBoard with its panel,
 * and a rank-up panel for each. OnInitialized resolves the services and builds the boards;
 * OnOpened binds buttons and messages, fills the boards and shows the first tab. A board's
 * SelectionChanged leads to RefreshPanelInfo, which redraws its panel from the displayed skin.
 * Clicks mostly just ask a service to act, and the messages that come back refresh the boards.
 * Pictures load in coroutines, which check that their target still stands before they draw.
 */
#include "game/meta/skins/ui/SkinCollectionPopupPresenter.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/skins/ui/SkinEffectFormat.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopupPresenter.h"
#include "game/meta/skins/ui/SkinPreviewView.h"
#include "game/meta/skins/ui/SkinRankUpPanelView.h"
#include "game/meta/skins/ui/SkinRankUpSkillBinder.h"
#include "game/meta/skins/ui/SkinSkillDescriptionFormatter.h"
#include "game/meta/skins/ui/SkinSprites.h"
#include "game/meta/skins/ui/SkinTabBoard.h"
#include "game/meta/skins/ui/SkinTabPanelView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark::Ui {

using Data::Skins::SkinSlotType;
using Tavrik::Services::MainInstaller;

namespace {
// Nothing here refers to this object by name: constructing it at program start is what registers
// the presenter type.
const Tavrik::UiService::PresenterRegistrar<SkinCollectionPopupPresenter> registrar;
} // namespace

// Any of these services may be missing and leave a null pointer, which is why the methods below
// test them before use. The boards and the skill binder take the pointers as they are now, so the
// services have to be resolved first.
void SkinCollectionPopupPresenter::OnInitialized()
{
    _catalog = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>().get();
    _equip = MainInstaller::ResolveOrNull<Contracts::ISkinEquipService>().get();
    _shards = MainInstaller::ResolveOrNull<Contracts::ISkinShardService>().get();
    _skills = MainInstaller::ResolveOrNull<Contracts::ISkinSkillEffectService>().get();
    _configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    _wallet = MainInstaller::ResolveOrNull<IWalletModel>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    _broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();

    auto& view = View();
    view.HideAllPanels();
    _bodyBoard = std::make_shared<SkinTabBoard>(SkinSlotType::Body, view.BodyPanel(), _catalog, _equip);
    _weaponBoard = std::make_shared<SkinTabBoard>(SkinSlotType::Weapon, view.WeaponPanel(), _catalog, _equip);
    // The handler holds a plain pointer to its board. The presenter owns both boards through
    // shared pointers and does not replace them after this method.
    for (auto* board : {_bodyBoard.get(), _weaponBoard.get()})
        board->SelectionChanged.Add({this, [this, board] { RefreshPanelInfo(*board); }});
    _skillBinder = std::make_shared<SkinRankUpSkillBinder>(_skills, _localization, _configs);
    _skillBinder->Wire(view.BodyRankUpPanel());
    _skillBinder->Wire(view.WeaponRankUpPanel());
    if (_localization)
    {
        if (const auto& tab = view.BodyTabButton())
            tab->SetLabel(_localization->Get(LocalizationKeys::UiSkinTabBody));
        if (const auto& tab = view.WeaponTabButton())
            tab->SetLabel(_localization->Get(LocalizationKeys::UiSkinTabWeapon));
    }
    // Index 1 is the weapon tab; any other index falls back to the body tab.
    view.Tabs().TabClicked.Add(
        {this, [this](int index) { ShowTab(index == 1 ? SkinCollectionTab::Weapon : SkinCollectionTab::Body); }});
}

SkinTabBoard* SkinCollectionPopupPresenter::Board(SkinCollectionTab tab) const
{
    return tab == SkinCollectionTab::Weapon ? _weaponBoard.get() : _bodyBoard.get();
}

// The boards are made in OnInitialized, so this cannot be used before it has run.
SkinTabBoard& SkinCollectionPopupPresenter::ActiveBoard() const
{
    return *Board(_tab);
}

Engine::Handle<SkinRankUpPanelView> SkinCollectionPopupPresenter::ActiveRankUpPanel() const
{
    return _tab == SkinCollectionTab::Weapon ? View().WeaponRankUpPanel() : View().BodyRankUpPanel();
}

// Handlers capture the board and not a skin, so a click acts on the skin displayed at that moment,
// not the one shown when the button was bound.
void SkinCollectionPopupPresenter::WirePanel(SkinTabBoard& board)
{
    const auto& panel = board.Panel();
    auto* target = &board;
    Bind(panel->PrevButton(), {this, [target] { target->SelectOffset(-1); }});
    Bind(panel->NextButton(), {this, [target] { target->SelectOffset(+1); }});
    Bind(panel->EquipButton(), {this, [this, target] { ToggleEquip(*target); }});
    Bind(panel->RankUpButton(), {this, [this, target] { OpenRankUp(*target); }});
    const auto slot = board.Slot();
    Bind(panel->EffectOverviewButton(), {this, [this, slot] { OpenEffectOverview(slot); }});
    Bind(panel->UnlockButton(), {this, [this, target] { Unlock(*target); }});
    Bind(panel->WeaponSetPreviewButton(), {this, &SkinCollectionPopupPresenter::ToggleSetWeapon});
    Bind(panel->SkinSkillButton(), {this, [this, target] { ShowSkillDetail(*target); }});
}

void SkinCollectionPopupPresenter::OnOpened()
{
    auto& view = View();
    Bind(view.CloseButton(), {this, [this] { Close(); }});
    WirePanel(*_bodyBoard);
    WirePanel(*_weaponBoard);
    for (const auto& panel : {view.BodyRankUpPanel(), view.WeaponRankUpPanel()})
        if (panel)
        {
            Bind(panel->BackgroundCloseButton(), {this, [this] { View().CloseRankUpPanels(); }});
            Bind(panel->RankUpButton(), {this, &SkinCollectionPopupPresenter::ConfirmRankUp});
        }
    // Without a broker the popup still opens, but it does not follow changes made while it is
    // open.
    if (_broker)
    {
        Subscribe<SkinGrantedMessage>(_broker, {this, [this](const SkinGrantedMessage&) { OnSkinChanged(); }});
        Subscribe<SkinRankUpMessage>(_broker, {this, [this](const SkinRankUpMessage&) { OnSkinChanged(); }});
        Subscribe<SkinEquippedMessage>(_broker, {this, &SkinCollectionPopupPresenter::OnSkinEquipped});
        Subscribe<SkinShardChangedMessage>(_broker, {this, &SkinCollectionPopupPresenter::OnShardChanged});
        Subscribe<SkinRankUpStoneChangedMessage>(
            _broker, {this, [this](const SkinRankUpStoneChangedMessage&) { RefreshActiveRankUpCost(); }});
        Subscribe<SkinRankUpStoneWeaponChangedMessage>(
            _broker, {this, [this](const SkinRankUpStoneWeaponChangedMessage&) { RefreshActiveRankUpCost(); }});
    }
    if (_wallet)
    {
        // The current amount is drawn first, as the observer below is there for later changes. Of
        // its two values the handler uses the second, the new amount.
        view.SetGold(_wallet->Gold().Value(), NumberCulture());
        Observe(_wallet->Gold(),
                {this, [this](std::int32_t, std::int32_t gold) { View().SetGold(gold, NumberCulture()); }});
    }
    // What the last opening left behind is cleared before the boards are built. With an empty last
    // group the first body drawn counts as a new one, and the preview starts with the equipped
    // weapon rather than the set's.
    _lastBodyGroup.clear();
    _setWeapon = false;
    _bodyBoard->Build();
    _weaponBoard->Build();
    ShowTab(Data().InitialTab);
}

// Data that arrives before the popup is open needs no work here, since OnOpened shows the initial
// tab itself.
void SkinCollectionPopupPresenter::OnSetData()
{
    if (IsOpen())
        ShowTab(Data().InitialTab);
}

// Keeps a rank-up panel left open from still being there at the next opening.
void SkinCollectionPopupPresenter::OnClosed()
{
    View().CloseRankUpPanels();
}

Engine::NumberCulture SkinCollectionPopupPresenter::NumberCulture() const
{
    return _localization ? _localization->NumberFormat() : Engine::InvariantCulture;
}

// _tab has to be stored first, because ActiveBoard reads it to choose the board to refresh.
void SkinCollectionPopupPresenter::ShowTab(SkinCollectionTab tab)
{
    _tab = tab;
    View().SetTab(tab);
    ActiveBoard().Refresh();
}

void SkinCollectionPopupPresenter::RefreshBoards()
{
    _bodyBoard->Refresh();
    _weaponBoard->Refresh();
}

void SkinCollectionPopupPresenter::OnSkinChanged()
{
    RefreshBoards();
}

void SkinCollectionPopupPresenter::OnSkinEquipped(const SkinEquippedMessage& message)
{
    // A newly equipped body ends the set weapon preview, so the figure goes back to the equipped
    // weapon. Equipping a weapon leaves the choice alone.
    if (message.Slot == SkinSlotType::Body)
        _setWeapon = false;
    // Both boards are redrawn for either slot, as the body preview also depends on which weapon is
    // equipped.
    RefreshBoards();
}

// Shards count both toward unlocking, shown on the boards, and toward the cost in the rank-up
// panel, so both are brought up to date.
void SkinCollectionPopupPresenter::OnShardChanged(const SkinShardChangedMessage&)
{
    RefreshBoards();
    RefreshActiveRankUpCost();
}

std::string SkinCollectionPopupPresenter::FormatBunkerHpStat(float value) const
{
    const auto label = _localization ? _localization->Get(LocalizationKeys::UiSkinEffectBunkerHp) : std::string();
    return label + " " + SkinEffectFormat::Flat(value, _localization);
}

// The plus and percent signs are added here, around the bare number from Value: a formatted 12
// becomes the label followed by +12%. Without localization the label is empty and the number still
// shows.
std::string SkinCollectionPopupPresenter::FormatDamageStat(float value) const
{
    const auto label = _localization ? _localization->Get(LocalizationKeys::UiSkinEffectDamage) : std::string();
    return label + " +" + SkinEffectFormat::Value(value, _localization) + "%";
}

// Redraws everything in a board's panel that depends on the displayed skin. It is called on
// selection changes and does nothing while the board has no skin or no panel.
void SkinCollectionPopupPresenter::RefreshPanelInfo(SkinTabBoard& board)
{
    const auto skin = board.DisplayedDefinition();
    const auto& panel = board.Panel();
    if (!skin || !panel)
        return;
    const bool owned = _equip && _equip->IsOwned(skin->Id());
    const bool equipped = _equip && _equip->IsEquipped(skin->Id());
    const auto* localization = _localization;
    const auto text = [localization](std::string_view key) {
        return localization ? localization->Get(key) : std::string();
    };
    panel->SetSelectedHeader(localization ? SkinLocalization::ResolveName(*localization, skin.get()) : skin->GroupKey(),
                             skin->Rank());

    // Having a preview figure is what marks the body panel here; a panel without one shows a flat
    // weapon picture instead.
    if (auto preview = panel->Preview())
    {
        // Only a change of group drops the set weapon. Stepping between ranks of one group, say
        // from rank 2 to rank 3, keeps the player's choice.
        if (skin->GroupKey() != _lastBodyGroup)
        {
            _lastBodyGroup = skin->GroupKey();
            _setWeapon = false;
        }
        preview->ShowBody(skin.get());
        RefreshBodyWeapon(board);
    }
    else
    {
        // The count goes up even if there is no address to load, so that a picture still loading
        // for the previous skin is not drawn over this one.
        const auto generation = ++_weaponPictureGeneration;
        const auto& address = skin->WeaponSpriteAddress().empty() ? skin->IconAddress() : skin->WeaponSpriteAddress();
        if (address.empty())
            panel->SetWeaponPreviewSprite(nullptr);
        else
            (void)LoadWeaponPictureAsync(panel, address, generation);
    }

    // The flags tell the panel which of the two effects the skin has: a value of exactly 0 counts
    // as none.
    panel->SetEffectInfo(
        text(LocalizationKeys::UiSkinEffectBunkerHp), SkinEffectFormat::Flat(skin->EffectValue1(), localization),
        skin->EffectValue1() != 0, text(LocalizationKeys::UiSkinEffectDamage),
        "+" + SkinEffectFormat::Value(skin->EffectValue2(), localization) + "%", skin->EffectValue2() != 0);

    // A skin at rank 3 has a next step only if the catalog holds rank 4 of the same slot and
    // group. Without a catalog there is none.
    const bool hasNext = _catalog && _catalog->TryGetByGroupRank(skin->Slot(), skin->GroupKey(), skin->Rank() + 1);
    panel->SetButtons(text(equipped ? LocalizationKeys::UiSkinUnequip : LocalizationKeys::UiSkinEquip), hasNext, owned);

    const bool weapon = skin->Slot() == SkinSlotType::Weapon;
    // Each branch sets one red dot path and empties the other, as the panel is reused and would
    // otherwise keep the dot of the skin shown before.
    if (owned)
    {
        // Displaying an owned skin is enough to mark it as viewed. No test of _equip is needed,
        // because owned can only be true when it is set.
        _equip->MarkViewed(skin->Id());
        panel->SetUnlockRedDotPath({});
        // The rank-up dot is kept under the id of the group's rank 1 skin, whatever rank is
        // displayed. The unlock dot below uses the displayed skin's own id.
        const auto head = _catalog ? _catalog->TryGetByGroupRank(skin->Slot(), skin->GroupKey(), 1) : nullptr;
        panel->SetRankUpRedDotPath(!head    ? std::string()
                                   : weapon ? Contracts::RedDotPaths::SkinRankUpableWeaponLeaf(head->Id())
                                            : Contracts::RedDotPaths::SkinRankUpableBodyLeaf(head->Id()));
    }
    else
    {
        // Without the shard service the panel reads 0 of 1, so the skin does not appear ready to
        // unlock.
        panel->SetUnlockShardCount(_shards ? _shards->GetShardCount(skin->Id()) : 0,
                                   _shards ? _shards->UnlockShardCost() : 1);
        panel->SetUnlockShardCurrency(skin->IconAddress(), skin->Rarity(), skin->Id());
        panel->SetUnlockRedDotPath(weapon ? Contracts::RedDotPaths::SkinUnlockableWeaponLeaf(skin->Id())
                                          : Contracts::RedDotPaths::SkinUnlockableBodyLeaf(skin->Id()));
        panel->SetRankUpRedDotPath({});
    }
    RefreshSkinSkill(board, *skin);
}

// Redraws only the weapon in the figure's hands, so the toggle can use it without showing the body
// again.
void SkinCollectionPopupPresenter::RefreshBodyWeapon(SkinTabBoard& board)
{
    const auto& panel = board.Panel();
    const auto skin = board.DisplayedDefinition();
    auto preview = panel ? panel->Preview() : Engine::Handle<SkinPreviewView>();
    if (!skin || !preview || !_catalog)
        return;
    // The set's weapon is the rank 1 weapon that shares the body's group key; a group without one
    // leaves this null.
    const auto setWeapon = _catalog->TryGetByGroupRank(SkinSlotType::Weapon, skin->GroupKey(), 1);
    const auto equippedId = _equip ? _equip->GetEquipped(SkinSlotType::Weapon) : 0;
    const auto equippedWeapon = _catalog->GetWeapon(equippedId);
    // Switching makes sense only if it changes the group on show. With a body of group A, the
    // button works while a group B weapon or none is equipped, and is off while a group A weapon
    // is, whatever its rank.
    if (const auto& button = panel->WeaponSetPreviewButton())
        button->SetInteractable(setWeapon && (!equippedWeapon || equippedWeapon->GroupKey() != setWeapon->GroupKey()));
    preview->SetWeaponVisible(true);
    // The flag alone is not enough: a body with no set weapon falls back to the equipped one even
    // when _setWeapon is true.
    preview->ShowWeapon(setWeapon && _setWeapon ? setWeapon->Id() : equippedId);
}

void SkinCollectionPopupPresenter::ToggleSetWeapon()
{
    _setWeapon = !_setWeapon;
    if (_bodyBoard->Panel() && _bodyBoard->Panel()->Preview())
        RefreshBodyWeapon(*_bodyBoard);
}

// Nothing is redrawn here; that happens in OnSkinEquipped once the message arrives.
void SkinCollectionPopupPresenter::ToggleEquip(SkinTabBoard& board)
{
    const auto skin = board.DisplayedDefinition();
    if (!skin || !_equip)
        return;
    if (_equip->IsEquipped(skin->Id()))
        _equip->Unequip(board.Slot());
    else
        _equip->Equip(board.Slot(), skin->Id());
}

// The result is not looked at. A granted skin shows up through SkinGrantedMessage, and a refusal
// leaves the panel as it is.
void SkinCollectionPopupPresenter::Unlock(SkinTabBoard& board)
{
    if (const auto skin = board.DisplayedDefinition(); skin && _shards)
        _shards->TryUnlock(skin->Id());
}

void SkinCollectionPopupPresenter::OpenEffectOverview(SkinSlotType slot)
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<SkinEffectOverviewPopupPresenter>(SkinEffectOverviewData{.Slot = slot});
}

void SkinCollectionPopupPresenter::ShowSkillDetail(SkinTabBoard& board)
{
    if (const auto skin = board.DisplayedDefinition())
        SkinDetailBinder::Show(skin->Id());
}

void SkinCollectionPopupPresenter::RefreshSkinSkill(SkinTabBoard& board, const Contracts::SkinDefinition& skin)
{
    const auto& panel = board.Panel();
    if (!panel->SkinSkillButton())
        return;
    // Raised before the skill is looked up, so that a skin without one also turns away an icon
    // still on its way.
    const auto generation = ++_skillIconGeneration;
    auto skill = SkinSkillDescriptionFormatter::TryBuild(_skills, _localization, _configs, skin.Slot(), skin.GroupKey(),
                                                         skin.Rank(), skin.IconAddress());
    if (!skill)
    {
        panel->SetSkinSkill(false, nullptr);
        return;
    }
    // The section appears at once without a picture, and the icon follows when it has loaded.
    panel->SetSkinSkill(true, nullptr);
    (void)LoadSkillIconAsync(panel, skill->IconAddress, generation);
}

// The handle and the address are taken by value, since the coroutine outlives the call that
// started it and the skin they came from may no longer be displayed.
Engine::Task<> SkinCollectionPopupPresenter::LoadWeaponPictureAsync(Engine::Handle<SkinTabPanelView> panel,
                                                                    std::string address, std::int32_t generation)
{
    auto sprite = co_await SkinSprites::LoadAsync(std::move(address));
    // The wait may outlast the popup, the panel or the selection, so all three are checked again.
    // A null sprite is let through and clears the picture, unlike in the two other loaders.
    if (!IsAlive() || generation != _weaponPictureGeneration || !panel)
        co_return;
    panel->SetWeaponPreviewSprite(std::move(sprite));
}

Engine::Task<> SkinCollectionPopupPresenter::LoadSkillIconAsync(Engine::Handle<SkinTabPanelView> panel,
                                                                std::string address, std::int32_t generation)
{
    auto sprite = co_await SkinSprites::LoadAsync(std::move(address));
    // A failed load ends here too, leaving the section visible without an icon as RefreshSkinSkill
    // set it.
    if (!IsAlive() || generation != _skillIconGeneration || !panel || !sprite)
        co_return;
    panel->SetSkinSkill(true, std::move(sprite));
}

// Fills the rank-up panel for the displayed skin and opens it last, so it appears with its texts
// and cost in place. At the highest rank there is no next skin and nothing opens.
void SkinCollectionPopupPresenter::OpenRankUp(SkinTabBoard& board)
{
    const auto skin = board.DisplayedDefinition();
    if (!skin || !_catalog)
        return;
    const auto next = _catalog->TryGetByGroupRank(skin->Slot(), skin->GroupKey(), skin->Rank() + 1);
    const auto panel = ActiveRankUpPanel();
    if (!next || !panel)
        return;
    panel->SetRankStars(skin->Rank(), next->Rank());
    panel->SetStatComparison(FormatBunkerHpStat(skin->EffectValue1()), FormatBunkerHpStat(next->EffectValue1()),
                             FormatDamageStat(skin->EffectValue2()), FormatDamageStat(next->EffectValue2()));
    _skillBinder->Apply(panel, skin.get(), next->Rank());
    panel->SetCost({});
    ApplyRankUpCost(panel, *skin);
    const auto head = _catalog->TryGetByGroupRank(skin->Slot(), skin->GroupKey(), 1);
    panel->SetRankUpRedDotPath(!head ? std::string()
                               : skin->Slot() == SkinSlotType::Weapon
                                   ? Contracts::RedDotPaths::SkinRankUpableWeaponLeaf(head->Id())
                                   : Contracts::RedDotPaths::SkinRankUpableBodyLeaf(head->Id()));
    (void)LoadCardAsync(panel, skin->IconAddress());
    View().OpenRankUpPanel(_tab);
}

Engine::Task<> SkinCollectionPopupPresenter::LoadCardAsync(Engine::Handle<SkinRankUpPanelView> panel,
                                                           std::string address)
{
    auto sprite = co_await SkinSprites::LoadAsync(std::move(address));
    if (!IsAlive() || !panel || !sprite)
        co_return;
    panel->SetCardSprite(std::move(sprite));
}

// Used both when the panel opens and when an amount changes under it. Shards are counted for the
// displayed skin's own id, while the stones come from one of two wallet balances, chosen by slot.
// A missing service or wallet counts as 0.
void SkinCollectionPopupPresenter::ApplyRankUpCost(const Engine::Handle<SkinRankUpPanelView>& panel,
                                                   const Contracts::SkinDefinition& skin)
{
    const bool weapon = skin.Slot() == SkinSlotType::Weapon;
    const auto shards = _shards ? _shards->GetShardCount(skin.Id()) : 0;
    const auto stones =
        !_wallet ? 0 : (weapon ? _wallet->SkinRankUpStoneWeapon().Value() : _wallet->SkinRankUpStone().Value());
    panel->SetBackgroundFrame(skin.Rarity());
    panel->SetShardCurrency(skin.IconAddress(), skin.Rarity(), skin.Id());
    panel->SetStoneCurrency(weapon ? StageRewardType::SkinRankUpStoneWeapon : StageRewardType::SkinRankUpStone);
    panel->SetRankUpCost(shards, RankUpShardCost, stones, RankUpStoneCost);
    // Always: the service decides and says why it refuses.
    if (panel->RankUpButton())
        panel->RankUpButton()->SetInteractable(true);
}

// Called on every stone or shard message, so it leaves early unless the rank-up panel of the
// current tab is open.
void SkinCollectionPopupPresenter::RefreshActiveRankUpCost()
{
    const auto panel = ActiveRankUpPanel();
    const auto skin = ActiveBoard().DisplayedDefinition();
    if (!panel || !panel->IsOpen() || !skin)
        return;
    ApplyRankUpCost(panel, *skin);
    const auto next =
        _catalog ? _catalog->TryGetByGroupRank(skin->Slot(), skin->GroupKey(), skin->Rank() + 1) : nullptr;
    // Rank 0 stands for having no next rank, which can happen if the skin reached its last one
    // while the panel was open.
    _skillBinder->Apply(panel, skin.get(), next ? next->Rank() : 0);
}

// The skin is read at the click, not remembered from opening. The panel closes only when the
// rank-up succeeds; after a refusal it stays open with its costs in view.
void SkinCollectionPopupPresenter::ConfirmRankUp()
{
    const auto skin = ActiveBoard().DisplayedDefinition();
    if (skin && _equip && _equip->TryRankUp(skin->Id()))
        View().CloseRankUpPanels();
}

} // namespace Quellmark::Ui
