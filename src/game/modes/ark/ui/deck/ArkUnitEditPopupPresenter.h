#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/ui/deck/ArkUnitEditPopupView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {
class IArkWalletModel;
} // namespace Quellmark

namespace Quellmark::Modes {
class IArkCardFormulaService;
class IArkCardService;
class IArkUnitSlotService;
} // namespace Quellmark::Modes

namespace Quellmark::Ui {

class ArkCardSlotView;

struct ArkUnitEditPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkUnitEditPopupData> Declared{"Quellmark.Ui",
                                                                                      "ArkUnitEditPopupData"};
    // The bunker is target 0.
    std::int32_t UnitId = 0;
};

// Where the player places Ark cards on one deck target, a unit or the bunker: the target's rank rows
// of four slots and the inventory of its cards. An inventory card goes where it fits, a placed card
// comes off with a tap, a full row offers the next rank, and the popup stays while the deck is
// incomplete.
class ArkUnitEditPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ArkUnitEditPopupView, ArkUnitEditPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkUnitEditPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "ArkUnitEditPopupPresenter"};
    static constexpr std::int32_t UnlimitedMaxCount = -1;
    static constexpr std::int32_t MinRank = 1;
    static constexpr std::int32_t MaxRank = 3;
    static constexpr std::int32_t NormalSlotCount = 3;
    static constexpr std::int32_t PromotionSlotIndex = 3;
    static constexpr std::int32_t BunkerTargetId = 0;

    // A card of the target with its copies not yet placed.
    struct InventoryEntry
    {
        ArkCardConfig Card;
        std::int32_t Count = 0;
        std::int32_t OwnedCount = 0;
    };

    // Most owned first, then by id.
    static bool OwnedOrder(const InventoryEntry& a, const InventoryEntry& b);
    // A card whose values are all zero or missing does nothing, and is not offered.
    static bool HasEffect(const ArkCardConfig& card);

    const std::vector<InventoryEntry>& OwnedEntries() const { return _ownedEntries; }
    const std::vector<ArkCardConfig>& NotOwnedEntries() const { return _notOwnedEntries; }

    // What the player's taps do, also for the tests.
    void OnInventoryCardClicked(std::int32_t cardId);
    void OnRankSlotClicked(std::int32_t slotArgument);
    void OnRankUnlockClicked(std::int32_t rankLevel);
    void OnCloseRequested();

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnOpened() override;

private:
    void ResolveServices();
    void RefreshData();
    void RefreshRankGroups(std::int32_t unitId, std::int32_t unitRank);
    void RefreshInventory(std::int32_t unitId, std::int32_t unitRank);
    void RefreshNextEquipHighlight(std::int32_t unitId, std::int32_t unitRank);
    const std::vector<ArkCardConfig>& UnitCards(std::int32_t unitId);
    std::string TargetName(std::int32_t unitId) const;
    void ShowCardContent(ArkCardSlotView& cell, const ArkCardConfig& card);
    // The reason an owned card cannot go in now; none when it can.
    std::optional<std::string> UnavailableReason(const ArkCardConfig& card, std::int32_t unitId,
                                                 std::int32_t unitRank) const;
    std::optional<std::string> PlacedCardProblem(const ArkCardConfig& card, std::int32_t unitId,
                                                 std::int32_t rank) const;
    bool IsRankFullyEquipped(std::int32_t unitId, std::int32_t rank) const;
    std::optional<std::pair<std::int32_t, std::int32_t>> TryFindNextEquipSlot(std::int32_t unitId,
                                                                              std::int32_t unitRank) const;
    std::optional<ArkCardConfig> FindCard(std::int32_t cardId) const;
    void OnNotOwnedCardClicked(std::int32_t cardId);
    void OnCardInfoClicked(std::int32_t cardId);
    void OnRankUnlockConfirmed();
    void OnInventoryToggle();
    void OpenCardDetail(std::int32_t cardId);
    void ShowToast(std::string_view key);
    std::string Localize(std::string_view key) const;
    Engine::Task<> RebuildNextFrameAsync();

    bool _hasView = false;
    bool _servicesResolved = false;
    Modes::IArkCardService* _cardService = nullptr;
    Modes::IArkUnitSlotService* _slotService = nullptr;
    std::shared_ptr<IArkWalletModel> _walletModel;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    const ILocalizationService* _localization = nullptr;
    Contracts::IToastService* _toastService = nullptr;
    const Modes::IArkCardFormulaService* _cardFormulaService = nullptr;

    static constexpr std::int32_t NoCachedUnitId = -1;
    std::vector<ArkCardConfig> _unitCards;
    std::int32_t _cachedUnitId = NoCachedUnitId;
    std::vector<InventoryEntry> _ownedEntries;
    std::vector<ArkCardConfig> _notOwnedEntries;
    std::map<std::int32_t, std::int32_t> _placedCounts;
    std::size_t _boundRankGroupCount = 0;
};

} // namespace Quellmark::Ui
