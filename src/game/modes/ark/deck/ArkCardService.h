#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/deck/IArkCardService.h"

#include <unordered_map>

namespace Quellmark {
struct ArkSeasonStateChangedMessage;
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkUnitSlotService;

// The season's cards: the copies owned, each target's grid of three rank rows of four slots, the new
// marks and the effects that the placed cards lend a run. A placed card stays owned; its free stock is
// its count less its copies on the grid. The card table is read once.
class ArkCardService final : public IArkCardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkCardService> Declared{"Quellmark.Ark", "ArkCardService"};

    static constexpr std::int32_t BunkerTargetId = 0;
    static constexpr std::int32_t MinRank = 1;
    static constexpr std::int32_t MaxRank = 3;
    static constexpr std::int32_t PromotionSlotIndex = 3;
    static constexpr std::int32_t NormalSlotCount = 3;
    static constexpr std::int32_t SlotsPerRank = 4;
    static constexpr std::int32_t UnlimitedMaxCount = -1;

    // The broker, when given, makes a new season clear the new-card marks of the last one at once.
    ArkCardService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                   Tavrik::Services::IDataService* dataService, Contracts::IToastService* toastService,
                   const ILocalizationService* localizationService, IArkUnitSlotService* slotService,
                   Contracts::IRedDotService* redDotService, Tavrik::Services::IMessageBrokerService* broker = nullptr);
    ~ArkCardService() override;

    std::int32_t GetOwnedCount(std::int32_t cardId) const override;
    const std::vector<Data::Ark::ArkCardOwnedEntry>& OwnedCards() const override;
    bool AreParentCardsOwned(std::int32_t cardId) const override;
    void GrantCard(std::int32_t cardId, std::int32_t count) override;
    std::int32_t GetPlacedCardId(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex) const override;
    const std::vector<Data::Ark::ArkCardSlotEntry>& GetCardSlots(std::int32_t unitId) const override;
    bool PlaceCard(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex, std::int32_t cardId) override;
    bool TryPlaceCardAuto(std::int32_t unitId, std::int32_t cardId) override;
    bool RemoveCard(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex) override;
    void MarkNewCardsSeen(std::int32_t unitId) override;
    std::vector<ArkActiveCardEffect> CollectBattleCardEffects() const override;
    std::vector<ArkActiveCardEffect>
    CollectBattleCardEffects(const std::vector<std::int32_t>& temporaryCardIds) const override;

    // A card's effects paired by position up to the shorter list; a pair that does not read is left out.
    static std::vector<ArkActiveCardEffect> EffectsOf(const ArkCardConfig& card, std::int32_t targetUnitId);
    // The parent ids, none for an empty text; none at all when a piece is not a number.
    static std::optional<std::vector<std::int32_t>> ParentIdsOf(const ArkCardConfig& card);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    const ArkCardConfig* Card(std::int32_t cardId) const;
    Data::Ark::ArkUnitConfigurationEntry* Grid(std::int32_t unitId) const;
    std::int32_t UnlockedRank(std::int32_t unitId) const;
    void SetNewCardMark(std::int32_t unitId, bool on);
    void OnSeasonStateChanged(const ArkSeasonStateChangedMessage& message);

    ArkProgressStore _store;
    IArkUnitSlotService& _slots;
    Contracts::IRedDotService& _redDots;
    Tavrik::Services::IMessageBrokerService* _broker;
    std::unordered_map<std::int32_t, ArkCardConfig> _cards;
    std::vector<std::int32_t> _markedTargets;
    std::vector<Data::Ark::ArkCardSlotEntry> _noSlots;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Modes
