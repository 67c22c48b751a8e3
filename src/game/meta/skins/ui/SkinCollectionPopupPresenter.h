#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/meta/skins/ui/SkinCollectionPopupView.h"

#include <memory>
#include <string>

namespace Quellmark {
struct SkinEquippedMessage;
struct SkinGrantedMessage;
struct SkinRankUpMessage;
struct SkinRankUpStoneChangedMessage;
struct SkinRankUpStoneWeaponChangedMessage;
struct SkinShardChangedMessage;
namespace Contracts {
class ISkinShardService;
class ISkinSkillEffectService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class SkinRankUpPanelView;
class SkinRankUpSkillBinder;
class SkinTabBoard;
class SkinTabPanelView;

struct SkinCollectionPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinCollectionPopupData> Declared{"Quellmark.Ui",
                                                                                         "SkinCollectionPopupData"};
    SkinCollectionTab InitialTab = SkinCollectionTab::Body;
};

// Where the player browses the bunker's body and weapon skins: a tab a slot, each with its grid of skin
// groups and the chosen group's figure, bonuses and skill; unlocks a group for a shard, equips and
// unequips it, ranks it up on its rank-up panel, puts the group's weapon on the body's figure, and
// opens the bonus overview and the skill's detail. It holds no state of its own beyond the screen's:
// the skin services do everything and their messages refresh it.
class SkinCollectionPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<SkinCollectionPopupView, SkinCollectionPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinCollectionPopupPresenter> Declared{
        "Quellmark.Ui", "SkinCollectionPopupPresenter"};
    static constexpr std::int32_t RankUpShardCost = 1;
    static constexpr std::int32_t RankUpStoneCost = 1;

    SkinCollectionPopupPresenter() = default;
    SkinCollectionPopupPresenter(const SkinCollectionPopupPresenter&) = default;

    void ShowTab(SkinCollectionTab tab);
    SkinCollectionTab CurrentTab() const { return _tab; }
    SkinTabBoard* Board(SkinCollectionTab tab) const;
    bool ShowsSetWeapon() const { return _setWeapon; }

    std::string FormatBunkerHpStat(float value) const;
    std::string FormatDamageStat(float value) const;

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    Engine::NumberCulture NumberCulture() const;
    void WirePanel(SkinTabBoard& board);
    void RefreshPanelInfo(SkinTabBoard& board);
    void RefreshBodyWeapon(SkinTabBoard& board);
    void ToggleSetWeapon();
    void ToggleEquip(SkinTabBoard& board);
    void Unlock(SkinTabBoard& board);
    void OpenEffectOverview(Data::Skins::SkinSlotType slot);
    void ShowSkillDetail(SkinTabBoard& board);
    void RefreshSkinSkill(SkinTabBoard& board, const Contracts::SkinDefinition& skin);
    void RefreshBoards();
    Engine::Task<> LoadWeaponPictureAsync(Engine::Handle<SkinTabPanelView> panel, std::string address,
                                          std::int32_t generation);
    Engine::Task<> LoadSkillIconAsync(Engine::Handle<SkinTabPanelView> panel, std::string address,
                                      std::int32_t generation);

    // The rank-up of the shown tab's skin.
    Engine::Handle<SkinRankUpPanelView> ActiveRankUpPanel() const;
    SkinTabBoard& ActiveBoard() const;
    void OpenRankUp(SkinTabBoard& board);
    void ApplyRankUpCost(const Engine::Handle<SkinRankUpPanelView>& panel, const Contracts::SkinDefinition& skin);
    void RefreshActiveRankUpCost();
    void ConfirmRankUp();
    Engine::Task<> LoadCardAsync(Engine::Handle<SkinRankUpPanelView> panel, std::string address);

    void OnSkinChanged();
    void OnSkinEquipped(const SkinEquippedMessage& message);
    void OnShardChanged(const SkinShardChangedMessage& message);

    Contracts::ISkinCatalogService* _catalog = nullptr;
    Contracts::ISkinEquipService* _equip = nullptr;
    Contracts::ISkinShardService* _shards = nullptr;
    Contracts::ISkinSkillEffectService* _skills = nullptr;
    Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    IWalletModel* _wallet = nullptr;
    ILocalizationService* _localization = nullptr;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;
    std::shared_ptr<SkinTabBoard> _bodyBoard;
    std::shared_ptr<SkinTabBoard> _weaponBoard;
    std::shared_ptr<SkinRankUpSkillBinder> _skillBinder;
    SkinCollectionTab _tab = SkinCollectionTab::Body;
    std::int32_t _weaponPictureGeneration = 0;
    std::int32_t _skillIconGeneration = 0;
    bool _setWeapon = false;
    std::string _lastBodyGroup;
};

} // namespace Quellmark::Ui
