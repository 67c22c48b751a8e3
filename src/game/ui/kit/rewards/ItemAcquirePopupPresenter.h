#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/rewards/ItemAcquirePopupView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

class RelicCellView;
class SpriteHandleScope;
class UnitPoolCardView;

enum class AcquireItemKind : std::int32_t
{
    Unit = 0,
    Relic = 1,
};

// What the item acquire popup shows: a unit (the first id) or relics (an id once per copy received).
// A unit is claimed as the data arrives unless the opener already claimed it, in which case it gives
// the stones that the duplicate turned into.
struct ItemAcquirePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ItemAcquirePopupData> Declared{"Quellmark",
                                                                                      "ItemAcquirePopupData"};

    AcquireItemKind Kind = AcquireItemKind::Unit;
    std::vector<std::int32_t> ItemIds;
    bool DisplayOnly = false;
    std::int32_t ConvertedStoneAmount = 0;
};

// The popup that celebrates a newly acquired unit or a batch of relics with their live progress. A
// unit is claimed once, as soon as the data arrives, so that closing or quitting cannot lose it; a unit
// the player already had shows the reinforcement stones it became as a second stage.
//
//     co_await ui.OpenUiAsync<ItemAcquirePopupPresenter>(
//         ItemAcquirePopupData{.Kind = AcquireItemKind::Relic, .ItemIds = drawn});
class ItemAcquirePopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ItemAcquirePopupView, ItemAcquirePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ItemAcquirePopupPresenter> Declared{"Quellmark",
                                                                                           "ItemAcquirePopupPresenter"};
    static constexpr std::string_view UnitSpriteAddressPrefix = "Sprites/Units/";
    // A relic above level 10 is at its top level.
    static constexpr std::int32_t RelicMaxLevel = 11;
    static constexpr std::string_view HeroAcquiredTitleKey = LocalizationKeys::UiRewardHeroAcquired;
    // A unit the player already had is no newcomer: its popup keeps to the plain title.
    static constexpr std::string_view UnitAcquiredTitleKey = LocalizationKeys::UiRewardUnitAcquired;
    static constexpr std::string_view RelicAcquiredTitleKey = LocalizationKeys::UiRewardRelicAcquired;
    static constexpr std::string_view DuplicateToStoneKey = LocalizationKeys::UiRewardDuplicateToStone;
    static constexpr std::string_view ClaimSoundId = "Sfx_Reward_Claim";
    static constexpr std::string_view ClosedSignal = "Tutorial.RewardPopup.Closed";

    // The confirm button's tap.
    void Confirm();

    bool StoneStageShown() const { return _stoneStageShown; }
    const std::vector<Engine::Handle<RelicCellView>>& RelicCells() const { return _relicCells; }
    const Engine::Handle<UnitPoolCardView>& UnitCard() const { return _unitCard; }

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void BuildUnitCard(const ItemAcquirePopupData& data);
    void BuildRelicCells(const std::vector<std::int32_t>& ids);
    Engine::Task<> LoadUnitIconAsync(std::int32_t unitId);
    Engine::Task<> LoadRelicIconAsync(std::size_t index, std::string address);
    void DisposeSprites();

    std::shared_ptr<IUnitCollectionService> _unitService;
    std::shared_ptr<Contracts::IRelicService> _relicService;
    std::shared_ptr<IWalletModel> _walletModel;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<SpriteHandleScope> _sprites;
    Engine::Handle<UnitPoolCardView> _unitCard;
    std::vector<Engine::Handle<RelicCellView>> _relicCells;
    std::vector<std::string> _relicIconAddresses;
    bool _unitClaimed = false;
    bool _stoneStageShown = false;
    std::int32_t _pendingUnitConfigId = 0;
    // The stones that the shown unit turned into, known once it is claimed.
    std::int32_t _convertedStones = 0;
};

} // namespace Quellmark
